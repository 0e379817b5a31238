#pragma once
// The 26 dialogs of the program, created hidden in their fixed order after the main window.
#include <QString>
#include <vector>

class FieldDialog;
class QWidget;

struct DialogRow {
  const char* className;
  const char* caption;
  FieldDialog* (*create)(QWidget* parent);
};

// The table in creation order.
const std::vector<DialogRow>& dialogrows();
// Creates every dialog of the table, hidden, in order.
std::vector<FieldDialog*> createdialogs(QWidget* parent);
