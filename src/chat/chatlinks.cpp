/*
 * Turns the run under the pointer into a link and acts when it is pressed. The view passes the run
 * to findtoken, which joins neighbouring runs into a token, and linkmeaning sorts that token by
 * its text, calling back for the line's nick when a pack or sound needs it. The view keeps the
 * kind and text until a press hands them to linkpressed, which emits signals or calls
 * soundrequest. For packs and sounds, nick and item travel in one string split by character 1, so
 * linkmeaning and linkpressed must agree on that form.
 */
#include "chat/chatlinks.h"

#include "base/constants.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "chat/chatwindows.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "platform/dialogs.h"

namespace {

bool holdsblank(const QString& s) { return s.contains(QLatin1Char(' ')); }
bool endsblank(const QString& s) { return s.endsWith(QLatin1Char(' ')); }

// "#" followed by a whole number from 1 to 98.
bool ispacknumber(QStringView channel) {
  const QStringView digits = channel.mid(1);
  // Nine digits at most keep toInt within an int. Leading zeros pass, so "#007" is 7, while "#0"
  // and "#99" fail and linkmeaning treats them as channels.
  if (digits.isEmpty() || digits.size() > 9) return false;
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return false;
  const int n = digits.toInt();
  return n >= 1 && n <= 98;
}

bool iscontrolorblank(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7F; }

}  // namespace

Chattoken findtoken(const Chatwords& words, int hit, int firstvis, int lastvis) {
  Chattoken t;
  t.text = words.text(hit);
  t.first = t.last = hit;
  // A blank at the end of the hit run already closes the token. With the runs "join ", "#ab" and
  // "cd ", a hit on "#ab" takes in "cd " and stops at "join ", giving "#abcd" with first and last
  // one run apart.
  if (!endsblank(t.text)) {
    for (int j = hit + 1; j <= lastvis && j < words.count(); ++j) {
      if (words.linestart(j)) break;
      const QString s = words.text(j);
      if (holdsblank(s)) {
        if (endsblank(s)) t.text += s;
        t.last = j;
        break;
      }
      t.text += s;
      t.last = j;
    }
  }
  // Unlike the walk forward, which stops at lastvis, this one goes on above firstvis, so a token
  // wrapped across the top edge keeps its beginning.
  if (!words.linestart(hit)) {
    for (int j = hit - 1; j >= 0; --j) {
      const QString s = words.text(j);
      if (holdsblank(s)) {
        // The link starts after the run's last blank.
        if (!endsblank(s)) {
          t.text.prepend(s.mid(s.lastIndexOf(QLatin1Char(' ')) + 1));
          t.first = j;
        }
        break;
      }
      t.text.prepend(s);
      t.first = j;
      if (words.linestart(j)) break;
    }
  }
  Q_UNUSED(firstvis);
  t.text = t.text.trimmed();
  return t;
}

QString linenick(const Chatwords& words, int hit, int firstvis, int lastvis) {
  // The line of the run under the pointer: the run itself when it starts its line, so that a
  // token at the start of a line never takes the nick of the line before.
  int start = hit;
  while (start > firstvis && !words.linestart(start)) --start;
  if (!words.linestart(start)) return {};
  QString word;
  int j = start;
  for (; j <= lastvis && j < words.count(); ++j) {
    if (j > start && words.linestart(j)) return {};
    const QString s = words.text(j);
    word += s;
    if (holdsblank(s)) break;
  }
  if (j > lastvis || j >= words.count()) return {};
  word = word.trimmed();
  return word.size() > 2 ? word.mid(1, word.size() - 2) : QString();
}

Linkmeaning linkmeaning(const QString& token, const std::function<QString()>& nick) {
  // Tested first, so a web token that also holds ".mp3" or starts with "#" is not taken for a
  // sound or a channel.
  if (token.contains(QLatin1String("www.")) || token.contains(QLatin1String("http://")) ||
      token.contains(QLatin1String("ftp://")))
    return {QStringLiteral("web"), token};
  bool pack = false;
  if (token.startsWith(QLatin1Char('#')) || token.startsWith(QLatin1String("@#")) ||
      token.startsWith(QLatin1String("+#"))) {
    // Drops a leading "@" or "+", so "@#ab" gives the channel "#ab" and "+#5" is pack 5.
    const QString channel = token.mid(token.indexOf(QLatin1Char('#')));
    if (!ispacknumber(channel)) return {QStringLiteral("channel"), channel};
    pack = true;
  }
  const QString lower = token.toLower();
  const bool sound = !pack && (lower.contains(QLatin1String(".wav")) || lower.contains(QLatin1String(".mid")) ||
                               lower.contains(QLatin1String(".mp2")) || lower.contains(QLatin1String(".mp3")));
  if (pack || sound) {
    const QString who = nick ? nick() : QString();
    if (who.isEmpty()) return {};
    const QString what = pack ? token.mid(token.indexOf(QLatin1Char('#'))) : token;
    return {pack ? QStringLiteral("xdcc") : QStringLiteral("wav"), who + QChar(1) + what};
  }
  if (token.startsWith(QLatin1Char('<'))) {
    const qsizetype close = token.indexOf(QLatin1Char('>'));
    // The ">" must end the token with something before it: "<ann>" has it at index 4 of 5
    // characters and gives "ann", while "<>" and "<ann>:" give no link.
    if (close == token.size() - 1 && close > 1) return {QStringLiteral("nick"), token.mid(1, close - 1)};
  }
  return {};
}

bool isjoinablechannel(const QString& channel) {
  if (channel.size() < 2 || channel[0] != QLatin1Char('#')) return false;
  for (QChar c : channel)
    if (iscontrolorblank(c) || c == QLatin1Char(',')) return false;
  return true;
}

bool istargetnick(const QString& nick) {
  if (nick.trimmed().isEmpty()) return false;
  // A leading ":" would make the server read the rest of the line as one last parameter.
  static const QString prefixes = QStringLiteral("#&+!:");
  if (prefixes.contains(nick[0])) return false;
  for (QChar c : nick)
    if (iscontrolorblank(c) || c == QLatin1Char(',')) return false;
  return true;
}

ChatLinks::ChatLinks(WindowList& windows, ChatWindows& chatwindows, StatusList& status, const Settings& settings,
                     Dialogs& dialogs, std::function<QString()> mynick)
    : windows_(windows),
      chatwindows_(chatwindows),
      status_(status),
      settings_(settings),
      dialogs_(dialogs),
      mynick_(std::move(mynick)) {}

// True tells the view that the press is used up; false, as for one's own nick, lets it start a
// selection. The view copies linktext back afterwards, so a change made here outlasts the call.
bool ChatLinks::linkpressed(Tchattext& view, Chatlink& link, Qt::MouseButton button) {
  const QString kind = link.linkkind;
  if (kind == QLatin1String("channel")) {
    if (isjoinablechannel(link.linktext)) emit joinrequested(link.linktext);
    return true;
  }
  if (kind == QLatin1String("web")) {
    emit openurlrequested(link.linktext);
    return true;
  }
  if (kind == QLatin1String("xdcc") || kind == QLatin1String("wav")) {
    // Taken once: a second press before the pointer moves again finds no nick.
    const qsizetype split = link.linktext.indexOf(QChar(1));
    const QString nick = split < 0 ? QString() : link.linktext.left(split);
    // Without a separator split is -1 and the whole text is kept: "ann", character 1, "#5" leaves
    // "#5" on the first press, and "#5" stays "#5" on the next.
    const QString what = link.linktext.mid(split + 1);
    link.linktext = what;
    if (!istargetnick(nick)) return true;
    if (kind == QLatin1String("xdcc")) {
      emit sendrequested("PRIVMSG " + nick + " :XDCC SEND " + what);
      status_.addstatusline("Requested " + what + " from " + nick + ".");
    } else {
      soundrequest(view, nick, what);
    }
    return true;
  }
  if (kind == QLatin1String("nick")) {
    const QString nick = link.linktext;
    if (mynick_ && nick.toLower() == mynick_().toLower()) return false;
    if (button == Qt::LeftButton) {
      emit privatechatrequested(nick);
    } else if (dialogs_.confirm(constants::applicationtitle,
                                "Are you sure you want to Start a DCC Chat with " + nick + "?")) {
      emit dccchatrequested(nick);
    }
    return true;
  }
  return true;
}

void ChatLinks::soundrequest(Tchattext& view, const QString& nick, const QString& file) {
  const QPointer<Tchattext> guard(&view);
  Tpickeritem* item = windows_.findpickeritembychattext(&view);
  if (!item) return;
  const QString request = " :!" + nick + " " + file;
  // CheckBox14 sends a channel's request to the nick alone: "PRIVMSG ann :!ann a.wav" instead of
  // "PRIVMSG #ab :!ann a.wav".
  if (item->kind == windowkinds::channel)
    emit sendrequested("PRIVMSG " + (settings_.sound.CheckBox14 ? nick : item->channel) + request);
  else
    emit sendrequested("PRIVMSG " + nick + request);
  // The window may be gone once the line went out (a handler may close it): look it up again.
  if (guard && (item = windows_.findpickeritembychattext(guard)))
    chatwindows_.addline(*item, "- Requesting " + file + " from " + nick + ".", 0);
}
