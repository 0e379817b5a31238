#pragma once
// Secrets in lines the user sends, masked wherever a sent line is shown or logged.
#include <QString>

// A sent line with its secrets replaced by "*": the password of PASS and of OPER, the keys of
// JOIN and the key MODE +k sets, and a password given to the nick or channel services (IDENTIFY
// and REGISTER, as a message to NickServ or ChanServ or as their own command words). Commands are
// recognised in any case, as servers take them.
QString maskedsecrets(const QString& line);

// The text of a message to dest, masked as maskedsecrets masks the PRIVMSG that carries it.
QString maskedmessage(const QString& dest, const QString& text);
