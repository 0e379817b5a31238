/*
 * Decides what one script object does on one event and returns it as a list of actions, carrying
 * out none of them. scriptobjectactions pads the texts, then picks the rule by object type and
 * event name; the rules filter by channel, lists and the user's own status before they append
 * anything. The positions of nick and channel in the texts change with the event, so a rule may
 * only be called for the events it was written for. The list and mask matchers at the end serve
 * these filters.
 */
#include "scripts/objectrules.h"

#include "base/constants.h"
#include "base/expandvars.h"
#include "base/filepath.h"

namespace {

// The word the greetings and the protection give their message texts.
const QString noword = QStringLiteral("zemptyslotx");

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The object's channel "all" stands for every channel, in any letter case.
bool forchannel(const QString& objectchannel, const QString& channel) {
  return same(objectchannel, channel) || same(objectchannel, QStringLiteral("all"));
}

// An action is an ordinary PRIVMSG whose text is framed as CTCP ACTION, so the caller still has to
// put the command and target before it.
QString action(const QString& m) { return constants::ctcpchar + "ACTION " + m + constants::ctcpchar; }

// The send options: 0 private message, 1 notice, 2 private action, 3 channel message, 4 channel
// action, 5 (text responder only) a raw line. The greetings show nothing for the private ones.
void sendoption(QList<Scriptaction>& out, const QString& option, const QString& m, const QString& nick,
                const QString& channel, const Eventscene& scene, bool responder) {
  auto send = [&](const QString& line) { out.append({Scriptaction::send, line}); };
  auto show = [&](const QString& line, int kind) { out.append({Scriptaction::show, line, kind}); };
  if (option == QLatin1String("0")) {
    send("PRIVMSG " + nick + " :" + m);
    if (responder) show("-- Message to " + nick + ": " + m, 0);
  } else if (option == QLatin1String("1")) {
    send("NOTICE " + nick + " :" + m);
    if (responder) show("-- Notice to " + nick + ": " + m, 0);
  } else if (option == QLatin1String("2")) {
    send("PRIVMSG " + nick + " :" + action(m));
    if (responder) show("-- Action to " + nick + ": " + m, 0);
  } else if (option == QLatin1String("3")) {
    send("PRIVMSG " + channel + " :" + m);
    // An IRC server does not normally send a client's own channel message back, so the line is
    // shown here.
    show('<' + scene.mynick + "> " + m, 2);
  } else if (option == QLatin1String("4")) {
    send("PRIVMSG " + channel + " :" + action(m));
    show("* " + scene.mynick + ' ' + m, 2);
  } else if (option == QLatin1String("5") && responder) {
    // The expanded message is itself the IRC command, with no target added. A greeting with option
    // "5" fails the responder test and does nothing.
    send(m);
    show("-- Raw Command " + m, 0);
  }
}

// Greet on a join, farewell on a leave: s1 nick, s2 channel.
template <class T>
void greeting(QList<Scriptaction>& out, const T& o, const QStringList& s, const Eventscene& scene) {
  if (!forchannel(o.channel, s[1])) return;
  // Option "1" greets only the listed nicks, "0" greets everyone, and any other value, an empty
  // one included, greets nobody.
  if (o.sendto == QLatin1String("1") ? !isinlist(o.sendnicklist, s[0]) : o.sendto != QLatin1String("0"))
    return;
  const QString m = expandvars(o.message, s[0], s[1], scene.mynick, noword);
  sendoption(out, o.sendas, m, s[0], s[1], scene, false);
}

// Op or voice on a join: s1 nick, s2 channel, s3 user@host.
template <class T>
void givestatus(QList<Scriptaction>& out, const T& o, const QStringList& s, const Eventscene& scene,
                const char* mode) {
  // Only a channel operator can give op or voice, so without the user's own "op" status no MODE
  // line is made.
  if (scene.mystatus != QLatin1String("op") || !forchannel(o.channel, s[1])) return;
  if (!addressmatches(o.addresslist, s[0], s[2])) return;
  // For "ann" joining "#qt" with mode "+v" the line is "MODE #qt +v ann".
  out.append({Scriptaction::send, "MODE " + s[1] + ' ' + QLatin1String(mode) + ' ' + s[0]});
}

// On a kick or a de-op: s1 offender, s2 victim, s3 channel.
void protect(QList<Scriptaction>& out, const tscriptautoprotectobject& o, const QStringList& s,
             const Eventscene& scene, bool deop) {
  const QString &offender = s[0], &victim = s[1], &channel = s[2];
  // The list names the nicks to protect, so it is compared with the victim, not the offender.
  if (scene.mystatus != QLatin1String("op") || !forchannel(o.channel, channel) ||
      !isinlist(o.nicklist, victim))
    return;
  // The user's own kicks and de-ops are never answered.
  if (same(offender, scene.mynick)) return;
  const QString& r = o.response;
  // This comes before the first line is shown, so an unknown response gives neither an alert nor a
  // re-op. It also means the last branch below can only stand for "2".
  if (r != QLatin1String("0") && r != QLatin1String("1") && r != QLatin1String("2")) return;
  // expandvars converts the typed codes already.
  const QString kickmsg =
      o.kickmsg.isEmpty() ? QString() : expandvars(o.kickmsg, victim, channel, scene.mynick, noword);
  auto send = [&](const QString& line) { out.append({Scriptaction::send, line}); };
  auto show = [&](const QString& line) { out.append({Scriptaction::show, line, 0}); };
  show("PROTECTION ALERT- " + offender + (deop ? " has De-Opped " : " has Kicked ") + victim +
       ".  Responding...");
  // Only a de-opped victim is still in the channel and can get its status back; after a kick there
  // is nobody to op.
  if (deop) {
    send("MODE " + channel + " +o " + victim);
    show("PROTECTION - Re-Opping " + victim + "...");
  }
  auto kick = [&] {
    send(kickmsg.isEmpty() ? "Kick " + channel + " :" + offender
                           : "KICK " + channel + ' ' + offender + " :" + kickmsg);
  };
  if (r == QLatin1String("0")) {
    kick();
    show("PROTECTION - Kicking " + offender + "...");
  } else if (r == QLatin1String("1")) {
    send("MODE " + channel + " -o " + offender);
    show("PROTECTION - De-Opping " + offender + "...");
  } else {
    kick();
    out.append({Scriptaction::kickban, offender});
    show("PROTECTION - KickBanning " + offender + "...");
  }
}

// On a message: s1 sender, s2 channel, s3 text. Only channel messages carry a text to compare.
void autosend(QList<Scriptaction>& out, const tscriptautosendobject& o, const QStringList& s,
              const Eventscene& scene) {
  // An empty keyword is refused because it would equal an empty message text.
  if (!scene.channelwindow || o.keyword.isEmpty()) return;
  // The whole text has to be the keyword, ignoring case: with "!list", the message "!LIST" is
  // served but "!list please" is not.
  if (!forchannel(o.channel, s[1]) || !same(s[2], o.keyword)) return;
  // Only "1" restricts the file to the listed nicks; any other value serves everyone, unlike
  // sendto in greeting, where an unknown value means nobody.
  if (o.useroption == QLatin1String("1") && !isinlist(o.nicklist, s[0])) return;
  const FilePathParts file = splitfilepath(o.file);
  // The 0 fills linekind, which a sendfile action does not use, to reach the file and folder
  // arguments.
  out.append({Scriptaction::sendfile, s[0], 0, file.name, file.folder});
}

void ontext(QList<Scriptaction>& out, const tscriptautoontext& o, const QStringList& s,
            const Eventscene& scene) {
  if (!forchannel(o.channel, s[1])) return;
  for (const QString& word : o.wordlist) {
    // Every text contains the empty string, so an empty word would answer each message. The search
    // heeds case and finds parts of words: "cat" is found in "concat" but not in "Cat".
    if (word.isEmpty() || !s[2].contains(word, Qt::CaseSensitive)) continue;
    const QString m = expandvars(o.message, s[0], s[1], scene.mynick, word);
    sendoption(out, o.messageoption, m, s[0], s[1], scene, true);
    // One message gets at most one answer, from the first listed word found, even if later words
    // occur in it too.
    return;
  }
}

}  // namespace

QList<Scriptaction> scriptobjectactions(const tscriptobject& object, const QString& event,
                                        const QStringList& texts, const Eventscene& scene) {
  // The rules read s[0] to s[2] by index without testing the size, so a shorter list has to be
  // filled up first.
  QStringList s = texts.mid(0, 8);
  while (s.size() < 8) s.append(QString());
  QList<Scriptaction> out;
  const bool joining = event == QLatin1String("a user is joining channel");
  const bool message = event == QLatin1String("Inbound Message");
  std::visit(
      [&](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        // The choice must be made at compile time: the object types have different fields, and a
        // plain if would also compile each rule for types it cannot take.
        if constexpr (std::is_same_v<T, tscriptgreetobject>) {
          if (joining) greeting(out, o, s, scene);
        } else if constexpr (std::is_same_v<T, tscriptfarewellobject>) {
          if (event == QLatin1String("a user is leaving channel")) greeting(out, o, s, scene);
        } else if constexpr (std::is_same_v<T, tscriptautoopobject>) {
          if (joining) givestatus(out, o, s, scene, "+o");
        } else if constexpr (std::is_same_v<T, tscriptautovoiceobject>) {
          if (joining) givestatus(out, o, s, scene, "+v");
        } else if constexpr (std::is_same_v<T, tscriptautoprotectobject>) {
          if (event == QLatin1String("a user is kicked from channel")) protect(out, o, s, scene, false);
          if (event == QLatin1String("A User is No longer Channel Operator")) protect(out, o, s, scene, true);
        } else if constexpr (std::is_same_v<T, tscriptautosendobject>) {
          if (message) autosend(out, o, s, scene);
        } else {
          // This branch takes whatever type is left, and ontext accepts only tscriptautoontext. An
          // unrelated type added to the variant fails to compile here until it gets its own
          // branch.
          if (message) ontext(out, o, s, scene);
        }
      },
      object);
  return out;
}

bool isinlist(const QString& list, const QString& name) {
  for (const QString& item : commaitems(list))
    if (same(item, name)) return true;
  return false;
}

// With mask "a*c" and text "abcc", "a" matches and the star is noted at 1. "b" is not "c", so the
// star takes it; the first "c" matches but ends the mask too early, so the star takes that as
// well, and the last "c" completes the match.
bool wildcardmatches(const QString& mask, const QString& text) {
  // Greedy match with one backtrack point: the last "*" seen.
  qsizetype m = 0, t = 0, star = -1, resume = 0;
  while (t < text.size()) {
    // The star is tested before the plain comparison, so a "*" in the text cannot use up a mask
    // star as an ordinary character.
    if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = t;
    } else if (m < mask.size() && mask[m].toCaseFolded() == text[t].toCaseFolded()) {
      ++m;
      ++t;
    } else if (star >= 0) {
      // The last star takes one more character and matching starts again right behind it. resume
      // only grows, so the loop ends.
      m = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Trailing stars may stand for nothing, but any other rest means the text was too short: "ab*"
  // matches "ab", "abc" does not.
  return m == mask.size();
}

bool addressmatches(const QString& list, const QString& nick, const QString& address) {
  // Nick "ann" with address "joe@host" gives "ann!joe@host", which the mask "*!*@host" matches.
  const QString whole = nick + '!' + address;
  // A mask without "!" names no nick, so it matches no one (not even "*").
  for (const QString& mask : commaitems(list))
    if (mask.contains('!') && wildcardmatches(mask, whole)) return true;
  return false;
}
