#pragma once
// The prompt box: "[box" + prompt + "]" in a user-written command asks the user for a text, which
// takes the prompt's place.
#include <QString>
#include <optional>

class Dialogs;

// The dialog: the prompt as its caption, one edit. boxtext: Enter the trimmed input; the box
// closed any other way is a cancel (boxtext stays as the caller set it).
struct TboxformFields {
  static constexpr const char* classname = "Tboxform";
  QString caption;
  QString Edit1;
  QString boxtext;
};

// Every prompt of the text asked in order from left to right, each once: an answer is never read
// for prompts again. None when the user cancels a prompt: the command is not to run.
std::optional<QString> expandboxes(const QString& text, Dialogs& dialogs);
