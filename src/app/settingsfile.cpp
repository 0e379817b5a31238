#include "app/settingsfile.h"

#include "app/settings.h"
#include "platform/inifile.h"

void readsettings(const IniFile& ini, Settings& s) {
  s.itwasthecat = ini.readString("MISC", "itwasthecat");
  s.Edit10 = s.itwasthecat;

  s.RadioButton9 = ini.readString("MISC", "browseroverride", "0") == QLatin1String("1");
  s.RadioButton10 = !s.RadioButton9;
  if (s.RadioButton9) s.Edit21 = ini.readString("MISC", "browserpath", "0");

  s.realname = ini.readString("USER", "name");
  s.nametext = s.realname;
  s.email = ini.readString("USER", "email");
  s.emailtext = s.email;
  s.identd = ini.readString("USER", "identd");
  s.identdtext = s.identd;

  s.Edit2 = ini.readString("MESSAGES", "quit");
  s.CheckBox6 = ini.readFlag("MESSAGES", "xquit", false);
  s.CheckBox10 = ini.readFlag("MESSAGES", "invisible", false);
  s.Edit14 = ini.readString("MESSAGES", "away");
  s.CheckBox8 = ini.readFlag("MESSAGES", "xversion", false);  // the key of the AWAY box

  s.ToolButton7 = ini.readString("MISC", "autolog", "0") != QLatin1String("0");
  s.ToolButton4 = ini.readString("MISC", "ignoretraffic", "0") != QLatin1String("0");
  s.CheckBox1 = ini.readFlag("MESSAGES", "joinoninvite", false);
  s.CheckBox11 = ini.readFlag("PRIVATECHAT", "ignoreall", false);

  s.winstate = ini.readString("MISC", "winstate", "100");
  if (s.winstate == "0") {
    s.winx = ini.readInteger("MISC", "winx", 100);
    s.winy = ini.readInteger("MISC", "winy", 100);
    s.winwidth = ini.readInteger("MISC", "winwidth", 100);
    s.winheight = ini.readInteger("MISC", "winheight", 100);
  }
}

void writesettings(IniFile& ini, const Settings& s) {
  ini.writeString("MISC", "itwasthecat", s.Edit10.trimmed());
  ini.writeString("MISC", "winstate", s.winstate);
  ini.writeInteger("MISC", "winx", s.winx);
  ini.writeInteger("MISC", "winy", s.winy);
  ini.writeInteger("MISC", "winwidth", s.winwidth);
  ini.writeInteger("MISC", "winheight", s.winheight);
  ini.writeString("MISC", "autolog", s.ToolButton7 ? "1" : "0");
  ini.writeString("MISC", "ignoretraffic", s.ToolButton4 ? "1" : "0");
  ini.writeString("MISC", "browseroverride", s.RadioButton9 ? "1" : "0");
  ini.writeString("MISC", "browserpath", s.Edit21.trimmed());
  ini.writeString("user", "name", s.nametext.trimmed());
  ini.writeString("user", "email", s.emailtext.trimmed());
  ini.writeString("user", "identd", s.identdtext.trimmed());
  ini.writeString("MESSAGES", "quit", s.Edit2);
  ini.writeString("MESSAGES", "away", s.Edit14);
  ini.writeFlag("MESSAGES", "xquit", s.CheckBox6);
  ini.writeFlag("MESSAGES", "xversion", s.CheckBox8);
  ini.writeFlag("MESSAGES", "invisible", s.CheckBox10);
  ini.writeFlag("MESSAGES", "joinoninvite", s.CheckBox1);
  ini.writeFlag("PRIVATECHAT", "ignoreall", s.CheckBox11);
}
