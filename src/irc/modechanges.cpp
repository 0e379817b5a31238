/*
 * Learns from the server's announcements which channel modes exist, cuts a mode string into single
 * changes by those rules and applies each change to the channel's window. take fills the rules,
 * splitmodes asks takesargument which letters own an argument, and processmode hands the resulting
 * changes one by one to apply. The announcement has to be taken before a mode string is split: a
 * letter wrongly thought to have no argument shifts the later arguments to the wrong letters.
 * apply then changes the channel's state, writes the line and fires the events, in an order that
 * differs from letter to letter.
 */
#include "irc/modechanges.h"

#include "base/sametext.h"
#include "chat/chatwindows.h"
#include "chat/pickeritem.h"
#include "chat/windowlist.h"
#include "irc/replywords.h"
#include "irc/serverlink.h"
#include "scripts/events.h"

namespace {

}  // namespace

// A token replaces just the fields it names, so the announcement may be spread over several 005
// replies. Words that match none of the four names are passed over.
void Chanmodetypes::take(const QStringList& tokens) {
  for (const QString& token : tokens) {
    if (token.startsWith(QLatin1String("CHANMODES="))) {
      // "CHANMODES=beI,k,l,imnt" gives always "beIk" and whenset "l". The fourth kind has no
      // argument and is not kept. value() yields an empty string for a kind that is missing, so a
      // short list needs no check.
      const QStringList kinds = token.mid(10).split(',');
      always = kinds.value(0) + kinds.value(1);
      whenset = kinds.value(2);
      chanmodesannounced = true;
    } else if (token.startsWith(QLatin1String("CHANTYPES="))) {
      chantypes = token.mid(10);
    } else if (token.startsWith(QLatin1String("STATUSMSG="))) {
      statusmsg = token.mid(10);
    } else if (token.startsWith(QLatin1String("PREFIX=("))) {
      // In "PREFIX=(ov)@+" the bracket closes at index 10, so the modes are the 10 - 8 = 2
      // characters "ov" and the rest is "@+".
      const qsizetype close = token.indexOf(')');
      if (close < 0) continue;
      const QString modes = token.mid(8, close - 8);
      const QString chars = token.mid(close + 1);
      // Modes and prefix characters belong together by position. Halves of unequal length cannot
      // be paired, so such a token leaves the earlier pairs in force.
      if (modes.size() != chars.size() || modes.isEmpty()) continue;
      prefixmodes = modes;
      prefixes = chars;
    }
  }
}

bool Chanmodetypes::takesargument(QChar letter, QChar sign) const {
  // Each field the server did not announce keeps the rule that holds without one.
  if (prefixmodes.contains(letter)) return true;
  if (!chanmodesannounced) return QStringLiteral("bkl").contains(letter);
  // With "l" in whenset, "+l" takes an argument and "-l" does not. A letter without a sign counts
  // as not being set.
  return always.contains(letter) || (sign == '+' && whenset.contains(letter));
}

QStringList Chanmodetypes::namesentries(const QString& names) const {
  return ::namesentries(names, prefixmodes, prefixes);
}

// With the default fields "@#c" and "@+#c" both give "#c", while "@bob" gives an empty string
// because "bob" is no channel. The loop also stops where the remainder is already a channel name,
// which matters when a character is both a status prefix and a channel type.
QString Chanmodetypes::channelof(const QString& target) const {
  if (ischannel(target)) return target;
  // Status prefixes come before the channel's own first character.
  qsizetype at = 0;
  while (at < target.size() && statusmsg.contains(target[at]) && !ischannel(target.mid(at))) ++at;
  return at > 0 && ischannel(target.mid(at)) ? target.mid(at) : QString();
}

// The text "+ov-b ann bob *!*@x" becomes +o ann, +v bob and -b *!*@x. A sign holds until the next
// one, and arguments are handed out from left to right to the letters that take one; when they run
// out, arg stays empty.
std::vector<Modechange> splitmodes(const QString& text, const Chanmodetypes& types) {
  std::vector<Modechange> out;
  const QString trimmed = text.trimmed();
  const qsizetype blank = trimmed.indexOf(' ');
  QString rest = blank < 0 ? trimmed : trimmed.left(blank);
  QString args = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
  QChar sign;
  while (!rest.trimmed().isEmpty()) {
    rest = rest.trimmed();
    QChar letter = rest[0];
    if (letter == '+' || letter == '-') {
      sign = letter;
      // A sign is consumed together with the letter behind it. When nothing follows, the letter is
      // null and the loop below ends without adding a change.
      letter = rest.size() > 1 ? rest[1] : QChar();
      rest.remove(0, 2);
    } else {
      rest.remove(0, 1);
    }
    if (letter.isNull()) break;
    Modechange m{letter, sign, {}};
    if (types.takesargument(letter, sign)) {
      const qsizetype b = args.indexOf(' ');
      m.arg = b < 0 ? args : args.left(b);
      args = b < 0 ? QString() : args.mid(b + 1).trimmed();
    }
    out.push_back(m);
  }
  return out;
}

// When no channel window is found for the target, modechanges stays empty and nothing else
// happens. Otherwise it holds all changes of the line before the first one is applied.
void ChannelModes::processmode(const QString& nick, const QString& target, const QString& text, bool silent) {
  modechanges.clear();
  Tpickeritem* item = windows_.findchannelitem(target.trimmed());
  if (!item || !item->channelstate) return;
  modechanges = splitmodes(text, types);
  // The window is looked up again for each change: an event's handlers may have closed it.
  const QString channel = item->channel;
  for (const Modechange& m : modechanges) {
    item = windows_.findchannelitem(channel);
    if (!item || !item->channelstate) return;
    apply(*item, nick, m, silent);
  }
}

void ChannelModes::apply(Tpickeritem& item, const QString& nick, const Modechange& m, bool silent) {
  Tchannel& c = *item.channelstate;
  // A change without a sign is treated like one with '-'.
  const bool set = m.sign == '+';
  const QString& channel = item.channel;
  const QString prefix = "*** " + nick + " has changed the Channel Mode to: ";
  auto line = [&](const QString& text) {
    if (!silent) chats_.addline(item, text, 0);
  };
  auto fire = [&](const char* name, const QStringList& texts) {
    events_.fireevent(&item, QString::fromLatin1(name), texts);
  };
  auto withline = [&](const char* name, const QStringList& texts) {
    if (!silent) fire(name, texts);
  };
  const QStringList cn{channel, nick};
  const QStringList cna{channel, nick, m.arg};
  const bool me = sameText(m.arg, link_.mynick());
  switch (m.letter.unicode()) {
    case 'm':
      c.modem = set;
      if (set) {
        fire("Channel Mode has Changed", cn);
        line(prefix + "Moderated.");
        withline("Channel now Moderated", cn);
      } else {
        line(prefix + "UnModerated.");
        withline("Channel Mode has Changed", cn);
      }
      break;
    case 'n':
    case 't':
    case 'i': {
      struct Texts {
        char letter;
        // Points to the flag of Tchannel that belongs to the letter, so one loop serves all three
        // modes.
        bool Tchannel::*flag;
        const char *on, *off;
      };
      static const Texts texts[] = {
          {'n', &Tchannel::moden, "No Outside Messages Allowed.", "Outside Messages Allowed."},
          {'t', &Tchannel::modet, "Topic Changes by Ops Only.", "Topic Changes can be made by anyone."},
          {'i', &Tchannel::modei, "Invite Only.", "Not Invite Only."},
      };
      for (const Texts& t : texts) {
        if (m.letter != QLatin1Char(t.letter)) continue;
        c.*t.flag = set;
        line(prefix + (set ? t.on : t.off));
        withline("Channel Mode has Changed", cn);
      }
      break;
    }
    case 'p':
    case 's': {
      // Taking one of the two modes away reads as "Public" only when the other is off too. With
      // both set, "-s" clears its flag without a line, and a following "-p" writes "Public".
      const bool secret = m.letter == 's';
      (secret ? c.modes : c.modep) = set;
      const bool other = secret ? c.modep : c.modes;
      if (set) {
        line(prefix + (secret ? "Secret." : "Private."));
        withline("Channel Mode has Changed", cn);
      } else if (!other) {
        line(prefix + "Public");
        withline("Channel Mode has Changed", cn);
      }
      break;
    }
    case 'b':
      line("*** " + nick + (set ? " has Banned " : " has UnBanned ") + m.arg);
      withline(set ? "Someone being Banned" : "Someone being UnBanned", cna);
      break;
    case 'k':
      // The event goes out before the fields change, so the channel still holds the old key at
      // that moment. The limit below follows the same order.
      fire("Channel Mode has Changed", cn);
      c.haskey = set;
      c.key = set ? m.arg : QString();
      line(set ? "*** " + nick + " has set Channel Password to " + m.arg + "."
               : "*** " + nick + " has removed Channel Password.");
      break;
    case 'l':
      fire("Channel Mode has Changed", cn);
      c.haslimit = set;
      // Without a limit the number goes back to 100 and haslimit is false. An argument that is not
      // a number gives 0.
      c.limit = set ? m.arg.toInt() : 100;
      line(set ? "*** " + nick + " has set Channel User Limit to " + m.arg + "."
               : "*** " + nick + " has removed Channel User Limit.");
      break;
    case 'o':
      if (set) {
        fire(me ? "You are Promoted to Channel Operator" : "A User is Promoted to Channel Operator", cna);
        if (me) c.mystatus = Mystatus::op;
        c.nicklist.setmode(m.arg, 'o', true);
        line("*** " + nick + " has given " + m.arg + " Ops.");
      } else {
        c.nicklist.setmode(m.arg, 'o', false);
        // Voice held beside the operator status remains.
        if (me) {
          // This lookup has to follow setmode: the first character of the entry then shows what is
          // left once 'o' is gone. An own nick missing from the list gives slime.
          const int row = c.nicklist.findnick(m.arg);
          c.mystatus = row < 0 ? Mystatus::slime : statusofletter(c.nicklist.entry(row).at(0));
        }
        line("*** " + nick + " has De-Opped " + m.arg + ".");
        if (me)
          fire("You are No longer Channel Operator", cna);
        else
          fire("A User is No longer Channel Operator", {nick, m.arg, channel});
      }
      break;
    case 'v':
      fire(set ? (me ? "You are Promoted to Channel Voice" : "A User is Promoted to Channel Voice")
               : (me ? "You are No longer Channel Voice" : "A User is No longer Channel Voice"),
           cna);
      // An operator stays one when voice comes or goes.
      if (me && c.mystatus != Mystatus::op) c.mystatus = set ? Mystatus::voice : Mystatus::slime;
      c.nicklist.setmode(m.arg, 'v', set);
      line("*** " + nick + (set ? " has given " + m.arg + " Voice." : " has De-Voiced " + m.arg + "."));
      break;
    default:
      break;  // other letters are collected and left alone
  }
}
