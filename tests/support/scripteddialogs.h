#pragma once
// Dialogs answered from a script. Each call takes the next answer queued for its dialog (or the
// default answer: closed without accepting, the fields as the caller preset them) and is
// recorded, so a test can check what was asked.
#include <QList>
#include <QMap>
#include <QQueue>
#include <any>
#include <functional>

#include "platform/dialogs.h"

class ScriptedDialogs final : public Dialogs {
 public:
  struct Call {
    // The dialog class name, or "messageBox", "warningBox", "errorBox", "confirm", "openFileName",
    // "saveFileName".
    QString name;
    QString caption;  // message boxes and file choosers
    QString text;     // message boxes
    QString folder;   // file choosers
    std::any fields;  // a named dialog's fields as the caller gave them

    template <class Fields>
    const Fields& as() const {
      return std::any_cast<const Fields&>(fields);
    }
  };

  // The next answer of the dialog of Fields: whether it is accepted, and the results it sets.
  template <class Fields>
  void queue(bool accepted, std::function<void(Fields&)> results = {}) {
    const auto set = [results](void* fields) {
      if (results) results(*static_cast<Fields*>(fields));
    };
    answers_[QString::fromLatin1(Fields::classname)].enqueue({accepted, set});
  }
  void queueConfirm(bool yes) { confirms_.enqueue(yes); }
  void queueFileName(const QString& path) { files_.enqueue(path); }
  // Runs inside a dialog call, as a nested loop would run other events.
  std::function<void(const QString& name)> whileOpen;

  const QList<Call>& calls() const { return calls_; }
  int count(const QString& name) const;

  void messageBox(const QString& caption, const QString& text) override;
  void warningBox(const QString& caption, const QString& text) override;
  void errorBox(const QString& caption, const QString& text) override;
  bool confirm(const QString& caption, const QString& text) override;
  QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;

 protected:
  bool execFields(const char* classname, std::type_index type, void* fields) override;

 private:
  struct Answer {
    bool accepted = false;
    std::function<void(void* fields)> results;
  };
  // A typed copy of the caller's fields for the record; every fields struct a test meets is
  // listed in the source.
  static std::any recorded(std::type_index type, const void* fields);

  QList<Call> calls_;
  QMap<QString, QQueue<Answer>> answers_;
  QQueue<bool> confirms_;
  QQueue<QString> files_;
};
