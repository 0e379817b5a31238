/*
 * Holds the command reference as a fixed list of display lines, from a heading to an end mark. The
 * text is written by hand and is not built from the command table that Commands declares, so a
 * command added, renamed or removed there changes nothing here until its line is edited too.
 */
#include "commands/commands.h"

// The list is a function-local static: the first call builds it and later calls return the same
// object, so asking for the help again costs no copying. Each entry is one line of the help, in
// the order shown; the long entries are adjacent literals that the compiler joins, so they still
// count as one line each. Adding or removing an entry makes the count stated at the declaration
// wrong.
const QStringList& Commands::helplines() {
  static const QStringList lines = {
      QStringLiteral("----- Command Reference -----"),
      QStringLiteral("  /showtopic  -  Shows the current Topic"),
      QStringLiteral("  /leave  -  Exits the current Chat"),
      QStringLiteral("  /clear  -  Exits the Chat window"),
      QStringLiteral("  /join #channelname  -  Joins the channel called #channelname"),
      QStringLiteral("  /nick  -  Changes your Nickname to nick"),
      QStringLiteral("  /whois nick  -  Does a Whois on nick"),
      QStringLiteral("  /version nick  -  Does a Version on nick"),
      QStringLiteral("  /ping nick  -  Does a Ping on nick"),
      QStringLiteral("  /time nick  -  Does a Time on nick"),
      QStringLiteral("  /action message  -  Does action with message in current Chat"),
      QStringLiteral("  /me message  -  Does action with message in current Chat"),
      QStringLiteral("  /msg dest message -  Sends a Private Message to dest"),
      QStringLiteral("  /ctcp dest message -  Sends a CTCP to dest with message"),
      QStringLiteral("  /kick nick message  -  Kicks nick with message"),
      QStringLiteral("  /invite nick #channelname -  Invites nick to channelname"),
      QStringLiteral("  /topic topictext  -  Sets the Topic to topictext in current Channel"),
      QStringLiteral("  /omsg message  -  Sends message to Ops in Channel."),
      QStringLiteral("  /mode nickorchannel mode argument -  Sets mode in nickorchannel"),
      QStringLiteral("  /sound soundfile  -  Plays soundfile (.wav or .mid) in current Chat"),
      QStringLiteral("  /names #channelname  - List the users in #channelname"),
      QStringLiteral("  /statusclear  -  Clears the status list"),
      QStringLiteral("  /dns nickname  -  Gets the IP address for nickname"),
      QStringLiteral("  /notice nickorchannel message  -  Sends a Notice to nick or channel"),
      QStringLiteral("  /raw rawservercommand -  Sends rawservercommand to server in RFC 1459 form"),
      QStringLiteral("  /dcc send nickname filename -  Sends file like '/home/you/notes.txt' to nick"),
      QStringLiteral("  /dcc chat nickname  -  Requests DCC Chat with nickname"),
      QStringLiteral(
          "  /run filename  -  Opens the filename.  filename must be full path like '/home/you/readme.txt' or "
          "'/usr/bin/xedit'"),
      QStringLiteral(
          "  /text filename  -  Displays the text file in current chat.  filename must be full path like "
          "'/home/you/readme.txt'"),
      QStringLiteral("  /type text  -  Enters the text into the chat as if you had typed it in."),
      QStringLiteral("----- End -----"),
  };
  // The reference stays valid after the call because the list lives until the program ends.
  return lines;
}
