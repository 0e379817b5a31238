#pragma once
// A channel's nick list: one entry per member, a sort letter ("a" operator, "b" voiced, "c"
// anyone else) followed directly by the nick. The entries stay sorted ignoring case, so
// operators come first, then voiced members, then the rest, each group alphabetically. A nick is
// listed once, under one letter.
#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class NickListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  // The display role is the entry with its letter.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int size() const { return int(entries_.size()); }
  const QString& entry(int row) const { return entries_[size_t(row)]; }
  QStringList entries() const;

  // The row of the nick's entry under any letter, ignoring case; -1 when it is not listed.
  int findnick(const QString& nick) const;
  bool contains(const QString& nick) const { return findnick(nick) >= 0; }
  // Adds an entry (letter + nick) unless its nick is listed already. True when added.
  bool addentry(const QString& entry);
  // Removes the nick's entry. True when it was listed.
  bool removenick(const QString& nick);
  // The nick's entry takes another nick, keeping its letter. True when it was listed.
  bool renamenick(const QString& oldnick, const QString& newnick);
  // The nick's entry takes another letter, keeping the nick as it stood. True when it was listed.
  bool setletter(const QString& nick, QChar letter);
  // The member gains or loses operator ('o') or voice ('v'). Both are kept apart, and the entry
  // shows the highest the member still holds: voice given to an operator, or taken from one,
  // leaves an operator. True when the nick was listed.
  bool setmode(const QString& nick, QChar mode, bool set);
  // Adds the entries of one NAMES batch with a single change of the model; entries whose nick is
  // listed already (or earlier in the batch) are left out. Returns how many were added.
  int addentries(const QStringList& entries);
  void clear();

 private:
  static QString keyof(const QString& entry) { return entry.toLower(); }
  // Where an entry with this key stands or would stand.
  size_t lowerbound(const QString& key, const QString& entry) const;
  int findkey(const QString& key) const;
  void removeat(int row);

  std::vector<QString> entries_;
  std::vector<QString> keys_;  // the entries lower-cased, in the same order
  // Members who hold more than their letter shows (an operator with voice), by folded nick.
  QHash<QString, quint8> held_;
};
