#include "irc/serverlist.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

#include "base/constants.h"
#include "irc/servertree.h"
#include "platform/dialogs.h"
#include "platform/textcodec.h"

namespace {

// Splits after the first character at byte 1 from the left; the last field takes the rest.
QStringList splitrecord(const QString& record, int count) {
  QStringList out;
  QString rest = record.mid(1);
  for (int i = 0; i < count - 1; ++i) {
    const int at = rest.indexOf(QChar(1));
    if (at < 0) {
      out << rest;
      rest.clear();
      continue;
    }
    out << rest.left(at);
    rest = rest.mid(at + 1);
  }
  out << rest;
  return out;
}

constexpr QFileDevice::Permissions owneronly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

ServerRecordFields parseserverrecord(const QString& record) {
  const QStringList f = splitrecord(record, 5);
  return {f[0], f[1], f[2], f[3], f[4]};
}

PerformRecordFields parseperformrecord(const QString& record) {
  const QStringList f = splitrecord(record, 2);
  return {f[0], f[1]};
}

QString makeserverrecord(const ServerRecordFields& f) {
  const QChar sep(1);
  return '%' + f.address + sep + f.ports + sep + f.password + sep + f.network + sep + f.website;
}

QString makeperformrecord(const PerformRecordFields& f) { return '$' + f.commands + QChar(1) + f.comments; }

QString newserverrecord() { return makeserverrecord({{}, QStringLiteral("6667"), {}, {}, {}}); }
QString newperformrecord() { return makeperformrecord({}); }

std::optional<QList<ServerListLine>> parseserverlist(const QByteArray& bytes) {
  // Text holds no control bytes but the line ends, the TABs of the depths, the records' byte 1 and
  // the formatting codes of IRC text (commands on connect may carry them): anything else is not a
  // server list, whatever lines it may split into.
  static constexpr char allowed[] = "\t\r\n\x01\x02\x03\x0f\x16\x1d\x1f";
  for (const char c : bytes)
    if (uchar(c) < 0x20 && !std::memchr(allowed, c, sizeof allowed - 1)) return std::nullopt;
  QList<ServerListLine> out;
  int previous = -1;
  for (QByteArray raw : bytes.split('\n')) {
    if (raw.endsWith('\r')) raw.chop(1);
    if (raw.isEmpty()) continue;
    int depth = 0;
    while (depth < raw.size() && (raw[depth] == '\t' || raw[depth] == ' ')) ++depth;
    if (depth > previous + 1) return std::nullopt;
    out.append({depth, textcodec::decode(raw.mid(depth))});
    previous = depth;
  }
  return out;
}

QByteArray serverlistbytes(const QList<ServerListLine>& lines) {
  QByteArray out;
  for (const ServerListLine& l : lines) {
    out += QByteArray(l.depth, '\t');
    out += textcodec::encode(l.text);
    out += "\r\n";
  }
  return out;
}

namespace {

QString keepdamagedlist(const QString& path) {
  // A copy an earlier start kept is never overwritten: the next free numbered name is taken.
  QString kept = path + ".bad";
  for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
    kept = path + ".bad" + QString::number(n);
  if (!QFile::copy(path, kept)) return {};
  QFile::setPermissions(kept, owneronly);
  return kept;
}

}  // namespace

void loadserverlist(ServerTree& tree, const QString& path, Dialogs& dialogs, int bookmark) {
  std::optional<QList<ServerListLine>> lines;
  QFile file(path);
  const bool opened = file.open(QIODevice::ReadOnly);
  if (opened) {
    lines = parseserverlist(file.readAll());
    file.close();
  }
  if (opened && !lines) {
    // Read as missing, so the save at exit would replace the user's servers by the blank list: the
    // damaged file is kept beside, and the message says where.
    const QString kept = keepdamagedlist(path);
    const QString where =
        kept.isEmpty() ? QStringLiteral("could not be kept") : "was kept as " + QFileInfo(kept).fileName();
    dialogs.warningBox(constants::applicationtitle, "Server List damaged (velsrvs.txt).  The damaged list " +
                                                        where +
                                                        ".  A blank Server List was created instead.");
  } else if (!lines || lines->isEmpty()) {
    dialogs.warningBox(constants::applicationtitle,
                       "Server List not found (velsrvs.txt).  A blank Server List was created instead.");
  }
  if (!lines || lines->isEmpty()) lines = QList<ServerListLine>{{0, ServerTree::rootcaption}};
  tree.setlines(*lines);
  tree.assignimages();
  ServerTree::Node* root = tree.root();
  if (tree.nodecount() == 1) {
    tree.select(root);
    tree.serverbuttonsupdate();
    tree.connectbuttonnewfolderClick();
    return;
  }
  ServerTree::Node* mark = tree.nodeat(bookmark);
  // A bookmark on a hidden record stands for its server.
  if (mark && mark->parent && mark->parent->image == ServerTree::imageserver) mark = mark->parent;
  tree.select(mark);
  tree.serverbuttonsupdate();
}

bool saveserverlist(const ServerTree& tree, const QString& path) {
  if (tree.nodecount() == 0) return true;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.setPermissions(owneronly);
  file.write(serverlistbytes(tree.lines()));
  if (!file.commit()) return false;
  return QFile::setPermissions(path, owneronly);
}
