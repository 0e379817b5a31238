#pragma once
// Dialogs answered from a script. Each call takes the next answer queued for its dialog name (or
// the default answer) and is recorded, so a test can check what was asked.
#include <QList>
#include <QMap>
#include <QQueue>
#include <functional>

#include "platform/dialogs.h"

class ScriptedDialogs final : public Dialogs {
 public:
  struct Call {
    QString name;        // dialog class name, or "messageBox", "warningBox", "confirm", "openFileName", "saveFileName"
    QVariantMap fields;  // what the dialog was given (for message boxes: "caption", "text")
  };
  // The answer of one named dialog: whether it was accepted, and the fields it sets.
  struct Answer {
    bool accepted = true;
    QVariantMap fields;
  };

  void queue(const QString& name, Answer a) { answers_[name].enqueue(std::move(a)); }
  void queueConfirm(bool yes) { confirms_.enqueue(yes); }
  void queueFileName(const QString& path) { files_.enqueue(path); }
  // Runs inside a dialog call, as a nested loop would run other events.
  std::function<void(const QString& name)> whileOpen;

  const QList<Call>& calls() const { return calls_; }
  int count(const QString& name) const;

  bool execDialog(const QString& name, QVariantMap& fields) override;
  void messageBox(const QString& caption, const QString& text) override;
  void warningBox(const QString& caption, const QString& text) override;
  bool confirm(const QString& caption, const QString& text) override;
  QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;

 private:
  QList<Call> calls_;
  QMap<QString, QQueue<Answer>> answers_;
  QQueue<bool> confirms_;
  QQueue<QString> files_;
};
