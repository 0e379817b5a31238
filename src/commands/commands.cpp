/*
 * Runs slash commands entered in a chat window or passed in by other parts of the program. Control
 * goes from processcommand, which splits the text into lines, to runqueue, which gives each line a
 * Call of its own, and on to runline, which picks a handler from the rows table or falls back to
 * the user's aliases. An alias does not run its body directly: its pieces join the Call's queue,
 * and runqueue takes them one at a time. Handlers return Flow::next to let the queue go on or
 * Flow::end to drop what is left of it. The alias list lives in the settings.
 */
#include "commands/commands.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "base/constants.h"
#include "base/filepath.h"
#include "base/settings.h"
#include "base/statuslist.h"
#include "base/textcodes.h"
#include "chat/channelleave.h"
#include "chat/chattext.h"
#include "chat/chatwindows.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "commands/boxform.h"
#include "commands/commandwords.h"
#include "dcc/dccchat.h"
#include "dcc/dccsend.h"
#include "irc/chatrequests.h"
#include "irc/inquiries.h"
#include "irc/ownnicks.h"
#include "irc/secrets.h"
#include "irc/serverlink.h"
#include "platform/textcodec.h"
#include "scripts/events.h"
#include "scripts/eventsounds.h"

using commandwords::splitfirst;

namespace {}  // namespace

// One run of processcommand: the line being run, its window, and the queue of alias pieces that
// belongs to this run alone.
struct Commands::Call {
  // Null when no window was given or it has closed meanwhile. It is looked up again by id before
  // each queued piece and after alias prompts, so don't keep a copy of it across either.
  Tpickeritem* window = nullptr;
  int kind = 0;
  // The recipient of plain text sent by say, and the channel named in the KICK and TOPIC lines.
  QString target;
  QString line;
  QString argument;
  int depth = 0;  // the alias nesting of line
  // Counts the aliases expanded in the whole run, where depth follows a single chain. Both limits
  // are needed: an alias that calls two others can double the work at each level while its depth
  // is still small.
  int aliascalls = 0;
  bool knownword = false;  // line begins with a command that does not serve this window
  struct Piece {
    QString line;
    int depth;
  };
  QList<Piece> queue;
};

// One built-in command. runline checks both flags before it calls the handler, so a handler whose
// row sets window may use c.window without a null check; a handler that needs a window must set
// the flag here.
struct Commands::Row {
  QLatin1StringView word;
  bool window;       // a window must be given
  bool channelonly;  // only for channel windows
  Flow (Commands::*run)(Call&);
};

// In the order they are tested.
const Commands::Row Commands::rows[] = {
    {QLatin1StringView("/help"), true, false, &Commands::help},
    {QLatin1StringView("/text"), true, false, &Commands::text},
    {QLatin1StringView("/raw"), false, false, &Commands::raw},
    {QLatin1StringView("/dcc send"), true, false, &Commands::dccsend},
    {QLatin1StringView("/dcc chat"), true, false, &Commands::dccchat},
    {QLatin1StringView("/run"), false, false, &Commands::run},
    {QLatin1StringView("/notice"), true, false, &Commands::notice},
    {QLatin1StringView("/statusclear"), false, false, &Commands::statusclear},
    {QLatin1StringView("/showtopic"), true, false, &Commands::showtopic},
    {QLatin1StringView("/leave"), true, false, &Commands::leave},
    {QLatin1StringView("/clear"), true, false, &Commands::clear},
    {QLatin1StringView("/join"), false, false, &Commands::join},
    {QLatin1StringView("/nick"), false, false, &Commands::nick},
    {QLatin1StringView("/whois"), true, false, &Commands::inquire<Inquiry::whois>},
    {QLatin1StringView("/version"), true, false, &Commands::inquire<Inquiry::version>},
    {QLatin1StringView("/dns"), true, false, &Commands::dns},
    {QLatin1StringView("/ping"), true, false, &Commands::inquire<Inquiry::ping>},
    {QLatin1StringView("/time"), true, false, &Commands::inquire<Inquiry::time>},
    {QLatin1StringView("/action"), true, false, &Commands::action},
    {QLatin1StringView("/me"), true, false, &Commands::action},
    {QLatin1StringView("/type"), true, false, &Commands::type},
    {QLatin1StringView("/msg"), false, false, &Commands::msg},
    {QLatin1StringView("/ctcp"), false, false, &Commands::ctcp},
    {QLatin1StringView("/kick"), true, true, &Commands::kick},
    {QLatin1StringView("/invite"), true, false, &Commands::invite},
    {QLatin1StringView("/topic"), true, true, &Commands::topic},
    {QLatin1StringView("/omsg"), true, true, &Commands::omsg},
    {QLatin1StringView("/mode"), false, false, &Commands::mode},
    {QLatin1StringView("/sound"), true, false, &Commands::sound},
    {QLatin1StringView("/names"), true, false, &Commands::names},
};

Commands::Commands(const Context& c)
    : settings_(c.settings),
      link_(c.link),
      windows_(c.windows),
      status_(c.status),
      nicks_(c.nicks),
      leave_(c.leave),
      chats_(c.chats),
      requests_(c.requests),
      events_(c.events),
      sounds_(c.sounds),
      dccchats_(c.dccchats),
      dccsends_(c.dccsends),
      inquiries_(c.inquiries),
      dialogs_(c.dialogs) {
  // The result tells run whether to report a failure: it is false both for a file that does not
  // exist and for one the desktop refuses to open.
  openfile = [](const QString& file) {
    return QFileInfo::exists(file) && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  };
}

const QString& Commands::mynick() const { return link_.mynick(); }

// Without a window the text is dropped, so commands that run after their window has closed still
// act but show nothing.
void Commands::show(Tpickeritem* window, const QString& text, int kind) {
  if (window) chats_.addline(*window, text, kind);
}

void Commands::fire(Tpickeritem* window, const QString& event, const QStringList& texts) {
  events_.fireevent(window, event, texts);
}

// Entries come back as the list stores them, with a status character before the nick, which omsg
// reads and strips. A window without channel state gives an empty list.
QStringList Commands::nicklist(const Tpickeritem& window) {
  return window.channelstate ? window.channelstate->nicklist.entries() : QStringList();
}

// The text entry sits somewhere inside a window's panel, so the search climbs from the widget
// through its parents until one is a known panel. Null means that no ancestor is one.
Tpickeritem* Commands::windowof(QObject* textentry) const {
  for (QObject* o = textentry; o; o = o->parent())
    if (Tpickeritem* item = windows_.findpickeritembypanel(o)) return item;
  return nullptr;
}

void Commands::entered(QObject* textentry, const QString& text) {
  if (Tpickeritem* item = windowof(textentry)) entertext(*item, text);
}

QStringList Commands::nickentries(QObject* textentry) const {
  const Tpickeritem* item = windowof(textentry);
  return item ? nicklist(*item) : QStringList();
}

void Commands::say(const Call& c, const QString& text) { sendline(c.window, c.kind, c.target, text); }

// A DCC chat has its own connection, where a newline ends each message and the target is not used;
// other kinds go through the server as PRIVMSG. The text is not shown here, so callers that want
// it in the window call show themselves.
void Commands::sendline(Tpickeritem* window, int kind, const QString& target, const QString& line) {
  if (kind == windowkinds::dccchat) {
    if (window) dccchats_.write(*window, line + '\n');
  } else {
    link_.sendtoserver("PRIVMSG " + target + " :" + line);
  }
}

void Commands::request(Inquiry inquiry, const Call& c) {
  const QString target = c.argument.trimmed();
  const QString display = QStringLiteral("display");
  switch (inquiry) {
    case Inquiry::whois:
      return inquiries_.requestwhois(target, display, c.window);
    case Inquiry::version:
      return inquiries_.requestversion(target, display, c.window);
    case Inquiry::ping:
      return inquiries_.requestping(target, display, c.window);
    case Inquiry::time:
      return inquiries_.requesttime(target, display, c.window);
    case Inquiry::userhost:
      return inquiries_.requestuserhost(target, display, c.window);
    case Inquiry::names:
      return inquiries_.requestnames(target, display, c.window);
  }
}

void Commands::processcommand(Tpickeritem* window, int kind, const QString& line, const QString& target) {
  // A line break never reaches the server inside a line: each line is a command of its own.
  if (line.contains('\n') || line.contains('\r')) {
    // Each line gets a separate run with a fresh queue and fresh alias counters, so a line that
    // ends in Flow::end does not stop the lines after it.
    for (const QString& one : commandwords::textlines(line)) {
      // A line before ("/leave") may have closed the window: the rest run without it.
      if (window && windows_.indexOf(window) < 0) window = nullptr;
      if (!one.isEmpty()) runqueue(window, kind, one, target);
    }
    return;
  }
  runqueue(window, kind, line, target);
}

void Commands::runqueue(Tpickeritem* window, int kind, const QString& line, const QString& target) {
  // Each call has a queue of its own, so a call made while a prompt of another one is open (a
  // server reply running join commands) takes nothing from it.
  Call call;
  call.window = window;
  call.kind = kind;
  call.target = target;
  call.line = line;
  // Held by id: a freed record's address may be taken by a new one.
  const quint64 id = window ? window->id : 0;
  // Pieces run first in, first out, and an alias inside an alias adds its pieces at the end. If /a
  // stands for /b and /c, and /b stands for /d, the order is /b, /c, /d. Flow::end from one piece
  // discards all those still waiting.
  while (runline(call) == Flow::next && !call.queue.isEmpty()) {
    const Call::Piece piece = call.queue.takeFirst();
    call.line = piece.line;
    call.depth = piece.depth;
    // A prompt's nested loop may have closed the window.
    call.window = windows_.findbyid(id);
  }
}

// The first row that matches and suits the window wins. A row that matches but does not suit it is
// passed over, so an alias of the same name can still serve there. Without one, "/kick bob" in a
// private chat ends quietly, since knownword holds back the unknown command error.
Commands::Flow Commands::runline(Call& call) {
  call.knownword = false;
  for (const Row& row : rows) {
    if (!commandwords::beginswithword(call.line, row.word)) continue;
    if ((row.window && !call.window) || (row.channelonly && call.kind != windowkinds::channel)) {
      call.knownword = true;  // a command, only not for this window
      continue;
    }
    // Skips the word and the blank after it: for "/msg bob hi" the argument starts at position 5
    // and is "bob hi". For a bare "/clear" the position lies past the end, and mid gives an empty
    // string.
    call.argument = call.line.mid(row.word.size() + 1);
    return (this->*row.run)(call);
  }
  // A second slash word makes the line a definition: "/hi /msg bob hello" defines /hi. The
  // built-in rows were tried first, so "/msg bob /hi" is still sent as a message. Skipping the
  // first character keeps a blank at the very start from counting.
  if (call.line.mid(1).contains(QLatin1String(" /"))) return definealias(call);
  return expandalias(call);
}

// The whole line is stored, name included, and expandalias splits it again at the first blank.
// Names are compared without regard to case, so defining /HI replaces /hi in its place in the list
// instead of adding a second entry that would never be reached.
Commands::Flow Commands::definealias(Call& c) {
  const QString name = c.line.left(c.line.indexOf(' '));
  QStringList& aliases = settings_.misc.aliaslist;
  bool replaced = false;
  for (QString& alias : aliases) {
    if (alias.left(alias.indexOf(' ')).compare(name, Qt::CaseInsensitive) == 0) {
      alias = c.line;
      replaced = true;
      break;
    }
  }
  if (!replaced) aliases.append(c.line);
  emit aliaslistChanged();
  show(c.window, "-- ALIAS ADDED: " + c.line);
  return Flow::end;
}

// Replaces the word by its alias body, in a fixed order: prompts are answered, arguments put in,
// the length checked, and the result cut into pieces for the queue. Nothing is sent from here;
// Flow::next makes runqueue take up the pieces.
Commands::Flow Commands::expandalias(Call& c) {
  const qsizetype blank = c.line.indexOf(' ');
  const QString word = blank < 0 ? c.line : c.line.left(blank);
  const QStringList arguments = commandwords::aliasarguments(blank < 0 ? QString() : c.line.mid(blank + 1));
  QString body;
  bool found = false;
  for (const QString& alias : settings_.misc.aliaslist) {
    const qsizetype space = alias.indexOf(' ');
    // An entry without a blank has a name but no body, so it cannot be expanded.
    if (space < 0 || alias.left(space).compare(word, Qt::CaseInsensitive) != 0) continue;
    body = alias.mid(space + 1);
    found = true;
    break;
  }
  if (!found) {
    // A typed word that is neither a command nor an alias must not vanish without a word.
    if (word.startsWith('/') && !c.knownword) show(c.window, "ERROR: Unknown command: " + word.mid(1));
    return Flow::end;
  }

  // An alias that calls itself, directly or through others, would expand for ever.
  if (c.depth >= maxaliasdepth || ++c.aliascalls > maxaliascalls) {
    status_.addstatusline("Alias " + word + " stopped: aliases call each other too deeply.");
    c.queue.clear();
    return Flow::end;
  }
  const quint64 window = c.window ? c.window->id : 0;
  const std::optional<QString> answered = expandboxes(body, dialogs_);
  // The prompts ran nested loops: the window may be gone.
  c.window = windows_.findbyid(window);
  // No value means the prompts gave no answer to go on with, so the whole run ends, including
  // pieces queued earlier by other aliases.
  if (!answered) {
    c.queue.clear();
    return Flow::end;
  }
  body = *answered;
  // Arguments go in after the prompts, so text the user typed as an argument is not itself read as
  // a prompt.
  body = commandwords::replacearguments(body, arguments);
  // An alias that feeds its own arguments back to itself grows by a factor with each call: a few
  // wire lines' worth is more than any alias needs.
  if (body.size() > maxaliastext) {
    status_.addstatusline("Alias " + word + " stopped: its text grows too long.");
    c.queue.clear();
    return Flow::end;
  }
  // Text codes are converted after the split, so a character that a code produces cannot cut a
  // piece in two.
  for (const QString& piece : commandwords::aliaspieces(body))
    c.queue.append({convertedtextcodes(piece), c.depth + 1});
  return Flow::next;
}

Commands::Flow Commands::help(Call& c) {
  for (const QString& line : helplines()) show(c.window, line);
  return Flow::end;
}

// Sends a text file as chat, line by line, and shows each line as the user's own. The first empty
// line ends the sending, even if more text follows it. A file that can't be opened or read ends
// the run, while reaching the end lets queued pieces go on.
Commands::Flow Commands::text(Call& c) {
  QFile file(c.argument);
  // Only a file: a device or a pipe could send for ever.
  if (!QFileInfo(c.argument).isFile() || !file.open(QIODevice::ReadOnly)) return Flow::end;
  while (!file.atEnd()) {
    QByteArray bytes = file.readLine();
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError) return Flow::end;
    // The newline has to go first, since the carriage return stands before it: "hi\r\n" becomes
    // "hi\r" and then "hi".
    if (bytes.endsWith('\n')) bytes.chop(1);
    if (bytes.endsWith('\r')) bytes.chop(1);
    if (bytes.isEmpty()) break;
    const QString line = convertedtextcodes(textcodec::decode(bytes));
    show(c.window, "<" + mynick() + "> " + line, 2);
    say(c, line);
  }
  return Flow::next;
}

Commands::Flow Commands::raw(Call& c) {
  // Only the copy on screen is masked; the server gets the argument as typed.
  show(c.window, "-- RAW SERVER COMMAND: " + maskedsecrets(c.argument));
  link_.sendtoserver(c.argument);
  return Flow::next;
}

Commands::Flow Commands::dccsend(Call& c) {
  // Only the first blank splits, so a path may contain blanks itself.
  const auto [nick, path] = splitfirst(c.argument);
  show(c.window, "-- Sending " + path + " to " + nick);
  const FilePathParts file = splitfilepath(path);
  dccsends_.dccsendfile(nick, file.name, false, file.folder);
  return Flow::next;
}

Commands::Flow Commands::dccchat(Call& c) {
  show(c.window, "-- Requesting DCC Chat with " + c.argument + "...");
  dccchats_.offerdccchat(c.argument, false);
  return Flow::next;
}

Commands::Flow Commands::run(Call& c) {
  show(c.window, "-- Opening " + c.argument + "...");
  if (!openfile || !openfile(c.argument)) show(c.window, "-- Can't find " + c.argument);
  return Flow::next;
}

Commands::Flow Commands::notice(Call& c) {
  const auto [target, text] = splitfirst(c.argument);
  if (target.isEmpty() || text.isEmpty()) return usage(c, "/notice");
  show(c.window, "-- Notice to " + target + ": " + maskedmessage(target, text));
  link_.sendtoserver("NOTICE " + target + " :" + text);
  return Flow::next;
}

Commands::Flow Commands::statusclear(Call&) {
  status_.clear();
  return Flow::next;
}

Commands::Flow Commands::showtopic(Call& c) {
  if (c.kind == windowkinds::channel && c.window->channelstate)
    show(c.window, "TOPIC: " + c.window->channelstate->topic);
  return Flow::next;
}

Commands::Flow Commands::leave(Call& c) {
  if (c.kind == windowkinds::channel) {
    // A copy, because closing the window frees the record that holds the name. The part is sent
    // and the event fired before the window closes.
    const QString channel = c.window->channel;
    leave_.sendpart(channel);
    fire(nullptr, QStringLiteral("you leaving channel"), {channel});
    status_.addstatusline("Left " + channel + ".");
    windows_.closechannelwindow(channel);
  } else if (c.kind == windowkinds::privatechat) {
    windows_.closeprivatechat(QString(c.window->nick));
  } else {
    windows_.closedccchat(QString(c.window->nick));
  }
  // The window is gone; queued pieces run without it.
  if (windows_.indexOf(c.window) < 0) c.window = nullptr;
  return Flow::next;
}

Commands::Flow Commands::clear(Call& c) {
  if (c.window->chattext) c.window->chattext->clear();
  return Flow::next;
}

Commands::Flow Commands::join(Call& c) {
  requests_.joinchannel(c.argument.trimmed());
  return Flow::next;
}

Commands::Flow Commands::nick(Call& c) {
  nicks_.usenickname(c.argument.trimmed());
  return Flow::next;
}

// One handler for four rows: the inquiry is a template argument, so each instance has the plain
// signature that the table's member pointer needs.
template <Commands::Inquiry inquiry>
Commands::Flow Commands::inquire(Call& c) {
  request(inquiry, c);
  return Flow::next;
}

Commands::Flow Commands::dns(Call& c) {
  // One address lookup at a time: while one is pending, a further /dns is ignored and the pieces
  // queued behind it are dropped.
  if (inquiries_.dnspending()) return Flow::end;
  request(Inquiry::userhost, c);
  show(c.window, "- Finding IP Address for " + c.argument.trimmed() + "...");
  return Flow::next;
}

Commands::Flow Commands::action(Call& c) {
  show(c.window, "* " + mynick() + " " + c.argument, 2);
  // CTCP wraps the text in a marker character on both sides, which lets the other client tell an
  // action from ordinary text. It goes through say, so it works in a DCC chat too.
  say(c, constants::ctcpchar + "ACTION " + c.argument + constants::ctcpchar);
  return Flow::next;
}

Commands::Flow Commands::type(Call& c) {
  show(c.window, "<" + mynick() + "> " + c.argument, 2);
  say(c, c.argument);
  return Flow::next;
}

Commands::Flow Commands::msg(Call& c) {
  const auto [dest, text] = splitfirst(c.argument);
  if (dest.isEmpty() || text.isEmpty()) return usage(c, "/msg");
  show(c.window, "-- Message to " + dest + ": " + maskedmessage(dest, text));
  // Sent straight to the server and not through say: the recipient is the one named in the
  // command, even when it is typed in a DCC chat window.
  link_.sendtoserver("PRIVMSG " + dest + " :" + text);
  return Flow::next;
}

Commands::Flow Commands::ctcp(Call& c) {
  const auto [dest, text] = splitfirst(c.argument);
  if (dest.isEmpty() || text.isEmpty()) return usage(c, "/ctcp");
  show(c.window, "-- CTCP to " + dest + ": " + text);
  link_.sendtoserver("PRIVMSG " + dest + " :" + constants::ctcpchar + text + constants::ctcpchar);
  return Flow::next;
}

Commands::Flow Commands::kick(Call& c) {
  // With a single word splitfirst leaves the first part empty and puts the word in the second.
  // "/kick bob too loud" sends "KICK #c bob :too loud", and "/kick bob" sends "KICK #c bob".
  const auto [nick, reason] = splitfirst(c.argument);
  // A kick without a reason is plain: the one word is the nick.
  if (nick.isEmpty()) {
    const QString alone = reason.trimmed();
    if (alone.isEmpty()) return usage(c, "/kick");
    link_.sendtoserver("KICK " + c.target + " " + alone);
    return Flow::next;
  }
  link_.sendtoserver("KICK " + c.target + " " + nick + " :" + reason);
  return Flow::next;
}

Commands::Flow Commands::invite(Call& c) {
  const auto [nick, channel] = splitfirst(c.argument);
  if (nick.isEmpty() || channel.trimmed().isEmpty()) return usage(c, "/invite");
  link_.sendtoserver("INVITE " + nick + " " + channel);
  status_.addstatusline("Invited " + nick + " to " + channel + ".");
  return Flow::next;
}

Commands::Flow Commands::topic(Call& c) {
  // Without a text the topic is asked for: "TOPIC #c :" would clear it.
  if (c.argument.trimmed().isEmpty())
    link_.sendtoserver("TOPIC " + c.target);
  else
    link_.sendtoserver("TOPIC " + c.target + " :" + c.argument);
  return Flow::next;
}

// A command given fewer words than it needs sends nothing and shows how it is used.
Commands::Flow Commands::usage(Call& c, const char* word) {
  // The blank after the word keeps a short command from matching the help line of a longer one
  // that begins the same way.
  const QString head = QStringLiteral("  ") + QLatin1String(word) + QLatin1Char(' ');
  for (const QString& line : helplines())
    if (line.startsWith(head)) show(c.window, line);
  return Flow::next;
}

// Sends the text as a private message to each operator in the nick list except the user. Nothing
// is sent if the user is not an operator in the channel.
Commands::Flow Commands::omsg(Call& c) {
  if (c.window->channelstate && c.window->channelstate->mystatus != Mystatus::op) return Flow::next;
  show(c.window, "-- Message to Ops Only: " + c.argument);
  for (const QString& entry : nicklist(*c.window)) {
    // The leading "a" marks an operator: "abob" stands for bob, and mid(1) takes the mark off.
    if (!entry.startsWith('a')) continue;
    const QString nick = entry.mid(1);
    if (nick.compare(mynick(), Qt::CaseInsensitive) != 0)
      link_.sendtoserver("PRIVMSG " + nick + " :" + c.argument);
  }
  return Flow::next;
}

Commands::Flow Commands::mode(Call& c) {
  const auto [a, rest] = splitfirst(c.argument);
  const auto [b, rest2] = splitfirst(rest);
  const QString words = a + " " + b + " " + rest2;
  // The masking is given the complete command, so it sees the words as the server will; mid(5)
  // then removes "MODE " from the shown text again.
  show(c.window, "-- MODE: " + maskedsecrets("MODE " + words).mid(5));
  link_.sendtoserver("MODE " + words);
  return Flow::next;
}

Commands::Flow Commands::sound(Call& c) {
  // Plays the sound here; the CTCP line below passes on only its name, not the sound itself.
  sounds_.playsoundfile(0, sounds_.soundfolderfile(c.argument));
  show(c.window, "* " + mynick() + " Plays " + c.argument);
  say(c, constants::ctcpchar + "SOUND " + c.argument + constants::ctcpchar);
  return Flow::next;
}

Commands::Flow Commands::names(Call& c) {
  const QString channel = c.argument.trimmed();
  // A channel that already has a window is not asked for again; the user just gets a note.
  if (windows_.findchannelitem(channel))
    show(c.window, "*** You are already on " + channel);
  else
    request(Inquiry::names, c);
  return Flow::next;
}
