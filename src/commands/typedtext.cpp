// What Enter in a window's input line sends: a command, a sound request or messages.
#include "base/settings.h"
#include "base/textcodes.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "commands/commands.h"
#include "commands/commandwords.h"
#include "dcc/dccchat.h"
#include "irc/secrets.h"
#include "irc/serverlink.h"

namespace {

const QString sendingevent = QStringLiteral("You Sending Message");

QString targetof(const Tpickeritem& window) {
  return window.kind == windowkinds::channel ? window.channel : window.nick;
}

}  // namespace

void Commands::entertext(Tpickeritem& window, const QString& typed) {
  const QString text = convertedtextcodes(typed);
  const int kind = window.kind;
  const QString target = targetof(window);
  if (text.startsWith('/')) {
    // A pasted block runs line by line; a line of it that is no command is sent as typed text
    // would be, so nothing pasted is lost or read as an alias definition.
    Tpickeritem* w = &window;
    for (const QString& line : commandwords::textlines(text)) {
      if (w && windows_.indexOf(w) < 0) w = nullptr;
      if (line.startsWith('/'))
        processcommand(w, w ? kind : 0, line, w ? target : QString());
      else if (w && !line.isEmpty())
        sendmessages(*w, kind, target, line, false);  // the paste fires its event once, below
    }
    if (w && windows_.indexOf(w) < 0) w = nullptr;
    fire(w, sendingevent, {text});
    return;
  }
  if (text.startsWith('!') && soundrequest(window, text)) return;
  sendmessages(window, kind, target, text);
}

void Commands::sendmessages(Tpickeritem& window, int kind, const QString& target, const QString& text,
                            bool fireevent) {
  const QStringList lines = commandwords::textlines(text);
  for (const QString& line : lines) {
    sendline(&window, kind, target, line);
    // A password typed into a chat with the services is not shown or logged in the clear.
    show(&window, "<" + mynick() + "> " + (kind == windowkinds::dccchat ? line : maskedmessage(target, line)),
         2);
  }
  // A text that ends with a line break has no last line, and fires nothing.
  const bool endsbroken = text.endsWith('\n') || text.endsWith('\r');
  if (fireevent && !lines.isEmpty() && !endsbroken) fire(&window, sendingevent, {lines.last()});
}

bool Commands::soundrequest(Tpickeritem& window, const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  if (blank < 2) return false;  // no nick right after the "!", or no blank after it
  const QString nick = text.mid(1, blank - 1);
  const QString typedfile = text.mid(blank + 1);
  const QString file = typedfile.trimmed();
  if (file.isEmpty()) return false;
  const QString request = " :!" + nick + " " + file;
  const QString requesting = "- Requesting " + file + " from " + nick + ".";

  switch (window.kind) {
    case windowkinds::channel: {
      bool listed = false;
      for (const QString& entry : nicklist(window))
        if (!entry.isEmpty() && QStringView(entry).mid(1).compare(nick, Qt::CaseInsensitive) == 0)
          listed = true;
      if (!listed) return false;
      link_.sendtoserver("PRIVMSG " + (settings_.sound.CheckBox14 ? nick : window.channel) + request);
      show(&window, requesting);
      return true;
    }
    case windowkinds::privatechat:
      link_.sendtoserver("PRIVMSG " + nick + request);
      show(&window, requesting);
      return true;
    default:
      dccchats_.write(window, typedfile + "\r\n");
      link_.sendtoserver("PRIVMSG " + nick + request);
      show(&window, requesting);
      fire(&window, sendingevent, {typedfile});
      return true;
  }
}
