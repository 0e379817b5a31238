#pragma once
// CTCP as it travels inside PRIVMSG (requests) and NOTICE (replies): a text that begins and ends
// with byte 1. The word rules that recognise a request or a reply and split the DCC offers are
// pure functions here; CtcpIntake acts on them.
#include <QString>
#include <optional>

namespace ctcp {

// The text between a leading and a trailing byte 1; nothing when the text is not CTCP.
std::optional<QString> body(const QString& text);

// The requests the client knows, in the order they are tested.
enum class Request { unknown, sound, version, time, ping, action, dccsend, dccaccept, dccchat, dccresume };
Request requestkind(const QString& body);

// The replies to the client's own inquiries; other replies are shown as plain notices.
enum class Reply { other, version, time, ping };
Reply replykind(const QString& trimmedbody);
// The text of a reply after its keyword and the blank.
QString replytext(Reply kind, const QString& trimmedbody);
// The lag of a PING reply: the stamp minus the value, or nothing when the value is one the
// client did not send (negative, no whole number, or ten characters or fewer starting with "2").
std::optional<qint64> pinglag(const QString& value, qint64 stamp);

// "DCC SEND name number port size": the name in double quotes keeps its blanks.
struct SendOffer {
  QString name;
  QString number;  // the address number as sent
  QString port;    // the port text as sent
  QString size;    // the size text, trimmed
};
std::optional<SendOffer> parsesend(const QString& body);

// "DCC CHAT chat number port".
struct ChatOffer {
  QString number;
  QString port;
};
std::optional<ChatOffer> parsechat(const QString& body);

// "DCC RESUME name port position" and "DCC ACCEPT name port position".
struct ResumeFields {
  QString name;
  QString port;
  QString position;
};
std::optional<ResumeFields> parseresume(const QString& body);
std::optional<ResumeFields> parseaccept(const QString& body);

// A file name another user asks for in a sound request names a plain file of the sound folder: no
// "\\", "/" or ":" in it, and not "..".
bool isplainfilename(const QString& name);

// A request to nick: "PRIVMSG nick :" + byte 1 + body + byte 1.
QString request(const QString& nick, const QString& body);
// A reply to nick: "NOTICE nick :" + byte 1 + body + byte 1.
QString reply(const QString& nick, const QString& body);

}  // namespace ctcp
