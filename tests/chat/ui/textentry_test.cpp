/*
 * Types into a Ttextentry through real key events and checks what reaches its entered callback and
 * what stays in the box. Enter hands over the text and clears the box, Up and Down recall sent
 * lines, and F1 completes a nick from the nicklist callback. The tag set at construction decides
 * whether completion works.
 */
#include "chat/ui/textentry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "support/qtprint.h"

namespace {

void press(Ttextentry& e, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&e, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&e, &up);
}

// Qt's codes for letter keys are those of the capitals, so the key is upper-cased while the text
// keeps the typed case.
void type(Ttextentry& e, const QString& text) {
  for (QChar c : text) press(e, c.toUpper().unicode(), QString(c));
}

struct Entry {
  Ttextentry e;
  QStringList sent;
  // Kind 0 behaves as a channel window. The callback captures this, so an Entry must not be copied
  // or moved.
  Entry(int kind = 0) {
    e.setTag(kind);
    e.entered = [this](const QString& t) { sent << t; };
    e.nicklist = [] { return QStringList({"aOpal", "bvic", "colive"}); };
  }
};

}  // namespace

TEST(Ttextentry, EnterSendsAndUpDownWalkTheHistory) {
  Entry x;
  type(x.e, "   ");
  press(x.e, Qt::Key_Return, "\r");
  EXPECT_TRUE(x.sent.isEmpty());
  EXPECT_EQ(x.e.toPlainText(), "   ");  // a blank line stays
  x.e.clear();

  type(x.e, "one");
  press(x.e, Qt::Key_Return, "\r");
  type(x.e, "two");
  press(x.e, Qt::Key_Enter, "\r");
  EXPECT_EQ(x.sent, QStringList({"one", "two"}));
  EXPECT_EQ(x.e.toPlainText(), "");

  // Up stops at the oldest line, and the first Down after that still gives one. Down past the
  // newest line empties the box.
  const std::pair<int, const char*> steps[] = {
      {Qt::Key_Up, "two"},   {Qt::Key_Up, "one"},   {Qt::Key_Up, "one"},
      {Qt::Key_Down, "one"}, {Qt::Key_Down, "two"}, {Qt::Key_Down, ""},
  };
  for (const auto& [key, line] : steps) {
    press(x.e, key);
    EXPECT_EQ(x.e.toPlainText(), line);
  }
  // A text taken from the history is typed on and sent like any other.
  press(x.e, Qt::Key_Up);
  type(x.e, "!");
  press(x.e, Qt::Key_Return, "\r");
  EXPECT_EQ(x.sent.last(), "two!");
}

TEST(Ttextentry, F1CompletesInChannelWindowsOnly) {
  Entry chan;
  type(chan.e, "hi o");
  press(chan.e, Qt::Key_F1);
  // The match ignores case and the leading letter of the stored entry: o finds aOpal and inserts
  // Opal. A second F1 goes on from the typed o, not from Opal, and so reaches olive.
  EXPECT_EQ(chan.e.toPlainText(), "hi Opal");
  press(chan.e, Qt::Key_F1);
  EXPECT_EQ(chan.e.toPlainText(), "hi olive");
  type(chan.e, ":");
  EXPECT_EQ(chan.e.toPlainText(), "hi olive:");  // the caret stood at the end

  Entry priv(1);
  type(priv.e, "hi o");
  press(priv.e, Qt::Key_F1);
  EXPECT_EQ(priv.e.toPlainText(), "hi o");
}

TEST(Ttextentry, PastedLinesGoOutAsOneText) {
  Entry x;
  QApplication::clipboard()->setText("first\nsecond");
  x.e.paste();
  press(x.e, Qt::Key_Return, "\r");
  EXPECT_EQ(x.sent, QStringList({"first\nsecond"}));
}

TEST(Ttextentry, ThePreviewsLineIsInert) {
  Entry x;
  // Keys still edit the text, but Enter neither sends nor clears it and Up recalls nothing.
  x.e.inert = true;
  type(x.e, "abc");
  press(x.e, Qt::Key_Return, "\r");
  press(x.e, Qt::Key_Up);
  EXPECT_TRUE(x.sent.isEmpty());
  EXPECT_EQ(x.e.toPlainText(), "abc");
}
