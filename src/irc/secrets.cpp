#include "irc/secrets.h"

namespace {

// The text from index from on, every character a "*".
QString masked(const QString& text, qsizetype from) {
  return text.left(from) + QString(text.size() - from, QChar('*'));
}

bool isservice(QStringView nick) {
  const QStringView name = nick.left(nick.indexOf('@'));
  return name.compare(QLatin1String("nickserv"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("chanserv"), Qt::CaseInsensitive) == 0;
}

bool isservicecommand(QStringView word) {
  for (const char* name : {"nickserv", "chanserv", "ns", "cs"})
    if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The index of the first character after the blank that ends the word starting at from; -1 when
// no blank follows.
qsizetype afterword(const QString& text, qsizetype from) {
  const qsizetype blank = text.indexOf(' ', from);
  return blank < 0 ? -1 : blank + 1;
}

// A request to the services: everything after IDENTIFY or REGISTER (an account or channel named
// first is masked as well, which keeps the rule simple and never shows a password).
QString maskedrequest(const QString& text, qsizetype from) {
  qsizetype word = from;
  while (word < text.size() && text[word] == ' ') ++word;
  const qsizetype after = afterword(text, word);
  if (after < 0) return text;
  const QStringView verb = QStringView(text).mid(word, after - 1 - word);
  if (verb.compare(QLatin1String("identify"), Qt::CaseInsensitive) != 0 &&
      verb.compare(QLatin1String("register"), Qt::CaseInsensitive) != 0)
    return text;
  return masked(text, after);
}

}  // namespace

QString maskedmessage(const QString& dest, const QString& text) {
  return isservice(dest) ? maskedrequest(text, 0) : text;
}

QString maskedsecrets(const QString& line) {
  const qsizetype params = afterword(line, 0);
  if (params < 0) return line;
  const QStringView command = QStringView(line).left(params - 1);
  auto is = [&](const char* name) { return command.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };

  if (is("PASS")) return masked(line, params);
  if (is("OPER") || is("JOIN")) {
    const qsizetype secret = afterword(line, params);
    return secret < 0 ? line : masked(line, secret);
  }
  if (is("MODE")) {
    // The parameters after a mode word that sets +k are masked whole: which of them is the key
    // depends on the other letters, and none of them is a secret worth showing beside it.
    const qsizetype modes = afterword(line, params);
    if (modes < 0) return line;
    const qsizetype args = afterword(line, modes);
    const QStringView word = QStringView(line).mid(modes, args < 0 ? -1 : args - 1 - modes);
    bool plus = true, setskey = false;
    for (QChar c : word) {
      if (c == '+' || c == '-')
        plus = c == '+';
      else if (c == 'k' && plus)
        setskey = true;
    }
    return setskey && args >= 0 ? masked(line, args) : line;
  }
  if (is("PRIVMSG") || is("NOTICE")) {
    const qsizetype text = line.indexOf(QLatin1String(" :"), params);
    if (text < 0) return line;
    const QString dest = line.mid(params, text - params);
    return line.left(text + 2) + maskedmessage(dest, line.mid(text + 2));
  }
  if (isservicecommand(command)) return maskedrequest(line, params);
  return line;
}
