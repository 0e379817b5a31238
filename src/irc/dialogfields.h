#pragma once
// The fields of the dialogs that the IRC area asks: what each dialog shows (named as its controls)
// and the results its buttons set (named as the results they are).
#include <QString>
#include <QStringList>

// The server editor. Results, all trimmed: Okay sets srvinfoopenurl "-1" and the eight fields;
// the "Website" link the same fields and srvinfoopenurl the website; Cancel srvinfopassword the
// cancel marker.
struct TsrvinfoFields {
  static constexpr const char* classname = "Tsrvinfo";
  QString Edit27;  // Name
  QString Edit25;  // Address
  QString Edit26;  // Port(s)
  QString Edit28;  // Password
  QString Edit1;   // IRC Network
  QString Edit2;   // Website
  QString Edit29;  // the commands performed on connecting
  QString Memo1;   // Comments

  QString srvinfoopenurl = QStringLiteral("-1");
  QString srvinfoname, srvinfohost, srvinfoport, srvinfopassword, srvinfoperform, srvinfocomments,
      srvinfonetwork, srvinfowebsite;
};

// The folder label editor. finforesult: Okay or Enter the trimmed text, "-1" when it is empty;
// Cancel "-1".
struct TfinfoFields {
  static constexpr const char* classname = "Tfinfo";
  QString Edit1;
  QString finforesult = QStringLiteral("-1");
};

// One nick. nickformresult: Okay the trimmed nick (Okay with an empty edit does nothing); Cancel
// empty.
struct TnickformFields {
  static constexpr const char* classname = "Tnickform";
  QString caption;  // the title; empty keeps the one it has
  QString Label1;   // the prompt
  QString Edit1;
  QString nickformresult;
};

// The key of a channel. chanpwordresult: Okay the key; "No Password Required" byte 1 and the key
// (remove it); Cancel empty.
struct TchanpwordFields {
  static constexpr const char* classname = "Tchanpword";
  QString caption;
  QString Edit1;
  QString chanpwordresult;
};

// The user limit. userlimitresult: Okay the position; "No User Limit" -2; Cancel -1.
struct TsetuserlimitFields {
  static constexpr const char* classname = "Tsetuserlimit";
  QString caption;
  int TrackBar1 = 100;
  int userlimitresult = -1;
};

// The topic. topicresult: Okay the trimmed topic; Cancel empty.
struct TsettopicformFields {
  static constexpr const char* classname = "Tsettopicform";
  QString caption;
  QString Edit1;
  QString topicresult;
};

// The ban masks of a channel. unbanlist: UnBan every selected mask followed by byte 1; Close
// leaves it as the caller set it.
struct TbanwindowFields {
  static constexpr const char* classname = "Tbanwindow";
  QString caption;
  QStringList ListBox1;
  QString channelvar;
  QString unbanlist;
};

// A favourite channel, added or edited. favresult: Okay 1 and the five trimmed texts; Cancel 0.
struct TfavformzFields {
  static constexpr const char* classname = "Tfavformz";
  QString caption;
  QString Edit5;   // Channel Name
  QString Edit20;  // Description
  QString Edit6;   // Password
  QString Edit1;   // Website
  QString Edit2;   // the commands performed on joining
  int favresult = 0;
  QString favchannel, favdescription, favpassword, favwebsite, favperform;
};

// An invitation. invresult: Okay 1 with the trimmed nick and channel; Cancel 0. The edits keep
// their texts between uses: the dialog writes them back.
struct TinvformFields {
  static constexpr const char* classname = "Tinvform";
  QString Edit16;  // the nick
  QString Edit17;  // the channel
  int invresult = 0;
  QString invnick, invchannel;
};
