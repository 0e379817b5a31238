#pragma once
// The status list: every one-line message added since the last clear, oldest first, without a
// limit. The drop-down at the bottom of the main window shows it and always shows the newest.
#include <QObject>
#include <QStringListModel>

class StatusList : public QObject {
  Q_OBJECT
 public:
  explicit StatusList(QObject* parent = nullptr) : QObject(parent) {}

  void addstatusline(const QString& text);
  void clear();

  QStringListModel& model() { return model_; }
  int count() const { return model_.rowCount(); }
  QString line(int i) const { return model_.index(i).data().toString(); }
  QString newest() const { return count() ? line(count() - 1) : QString(); }
  QStringList lines() const { return model_.stringList(); }

 signals:
  // The newest line changed (a line was added or the list was cleared): the view selects it.
  void newestChanged();

 private:
  QStringListModel model_;
};
