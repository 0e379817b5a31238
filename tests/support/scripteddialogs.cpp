#include "support/scripteddialogs.h"

int ScriptedDialogs::count(const QString& name) const {
  int n = 0;
  for (const Call& c : calls_) n += c.name == name;
  return n;
}

bool ScriptedDialogs::execDialog(const QString& name, QVariantMap& fields) {
  calls_.append({name, fields});
  if (whileOpen) whileOpen(name);
  Answer a = answers_[name].isEmpty() ? Answer{false, {}} : answers_[name].dequeue();
  for (auto it = a.fields.cbegin(); it != a.fields.cend(); ++it) fields[it.key()] = it.value();
  return a.accepted;
}

void ScriptedDialogs::messageBox(const QString& caption, const QString& text) {
  calls_.append({"messageBox", {{"caption", caption}, {"text", text}}});
}

void ScriptedDialogs::warningBox(const QString& caption, const QString& text) {
  calls_.append({"warningBox", {{"caption", caption}, {"text", text}}});
}

bool ScriptedDialogs::confirm(const QString& caption, const QString& text) {
  calls_.append({"confirm", {{"caption", caption}, {"text", text}}});
  return confirms_.isEmpty() ? false : confirms_.dequeue();
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& folder, const QString&) {
  calls_.append({"openFileName", {{"caption", caption}, {"folder", folder}}});
  return files_.isEmpty() ? QString() : files_.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& folder, const QString&) {
  calls_.append({"saveFileName", {{"caption", caption}, {"folder", folder}}});
  return files_.isEmpty() ? QString() : files_.dequeue();
}
