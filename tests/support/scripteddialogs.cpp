/*
 * Answers dialog calls at once from queues and logs each call before its answer is taken. Field
 * dialogs arrive with their type erased, so a table from type to copy function turns the pointer
 * back into a typed snapshot. Named dialogs have one queue per class name, whereas confirmations
 * share one queue and both file choosers share another.
 */
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "app/importsettings.h"
#include "commands/boxform.h"
#include "chat/themeeditor.h"
#include "chat/themeuses.h"
#include "dcc/dccdialogs.h"
#include "irc/dialogfields.h"
#include "scripts/scriptdialogs.h"

namespace {

// Pairs a struct's type with a function that copies it into a std::any. The lambda captures
// nothing, so it converts to a plain function pointer; the struct must be copyable.
template <class Fields>
std::pair<const std::type_index, std::any (*)(const void*)> copier() {
  return {typeid(Fields), [](const void* fields) -> std::any { return *static_cast<const Fields*>(fields); }};
}

}  // namespace

std::any ScriptedDialogs::recorded(std::type_index type, const void* fields) {
  static const std::unordered_map<std::type_index, std::any (*)(const void*)> copiers = {
      copier<TsrvinfoFields>(),   copier<TfinfoFields>(),           copier<TnickformFields>(),
      copier<TchanpwordFields>(), copier<TsetuserlimitFields>(),    copier<TsettopicformFields>(),
      copier<TbanwindowFields>(), copier<TreceivefileformFields>(), copier<TchatrequestformFields>(),
      copier<TsoaddobjectFields>(), copier<TsorenameobjectFields>(), copier<TsoenterformFields>(),
      copier<TsoautogreetFields>(), copier<TsoautofarewellFields>(), copier<TsoautoopformFields>(),
      copier<TsoautovoiceformFields>(), copier<TsoautoprotectformFields>(), copier<TsoautofilesenderFields>(),
      copier<TsoautotextFields>(),
      copier<TfileselectformFields>(), copier<TsendthemeformFields>(), copier<TimportformFields>(),
      copier<TboxformFields>(),
      copier<TfavformzFields>(),  copier<TinvformFields>(),         copier<TthemewizFields>(),
      copier<Colordialogfields>(),
  };
  // The cast inside a copier is unchecked, so the lookup by exact type is what makes it valid. An
  // unlisted type fails the test without stopping it and records an empty any, on which Call::as
  // would throw.
  const auto it = copiers.find(type);
  if (it != copiers.end()) return it->second(fields);
  ADD_FAILURE() << "ScriptedDialogs cannot record these fields: list their struct in scripteddialogs.cpp";
  return {};
}

int ScriptedDialogs::count(const QString& name) const {
  int n = 0;
  for (const Call& c : calls_) n += c.name == name;
  return n;
}

bool ScriptedDialogs::execFields(const char* classname, std::type_index type, void* fields) {
  const QString name = QString::fromLatin1(classname);
  Call call{name};
  // The snapshot is taken before results can change the fields, so the record keeps what the
  // caller passed in.
  call.fields = recorded(type, fields);
  calls_.append(std::move(call));
  if (whileOpen) whileOpen(name);
  // Taken after whileOpen, so that hook can still queue the answer for this very dialog, and a
  // nested call of the same dialog takes its answer first.
  const Answer a = answers_[name].isEmpty() ? Answer{} : answers_[name].dequeue();
  // Results are applied even when the answer is a refusal, so a test can model fields edited and
  // then cancelled.
  if (a.results) a.results(fields);
  return a.accepted;
}

void ScriptedDialogs::messageBox(const QString& caption, const QString& text) {
  calls_.append({"messageBox", caption, text});
}

void ScriptedDialogs::warningBox(const QString& caption, const QString& text) {
  calls_.append({"warningBox", caption, text});
}

void ScriptedDialogs::errorBox(const QString& caption, const QString& text) {
  calls_.append({"errorBox", caption, text});
}

bool ScriptedDialogs::confirm(const QString& caption, const QString& text) {
  calls_.append({"confirm", caption, text});
  // An empty queue means no.
  return confirms_.isEmpty() ? false : confirms_.dequeue();
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& folder, const QString&) {
  calls_.append({"openFileName", caption, {}, folder});
  // Shared with saveFileName, so paths must be queued in the order the choosers open; an empty
  // queue gives an empty path.
  return files_.isEmpty() ? QString() : files_.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& folder, const QString&) {
  calls_.append({"saveFileName", caption, {}, folder});
  return files_.isEmpty() ? QString() : files_.dequeue();
}
