/*
 * Declares a widget that displays a ServerLink's raw window and feeds user input back to it,
 * keeping no copy of the lines outside the text view.
 */
#pragma once
// The "Server Info" settings page: the raw window with its input line and buttons.
#include <QWidget>

class ServerLink;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class ServerInfoPage : public QWidget {
  Q_OBJECT
 public:
  ServerInfoPage(ServerLink& link, QWidget* parent = nullptr);

  QPlainTextEdit* rawtext() const { return rawtext_; }
  QLineEdit* rawinput() const { return rawinput_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rawlowpanelResize();
  void appendline(const QString& text, bool bold);
  void syncbuttons();

  // Held by reference and used in every event, so the link must outlive the page.
  ServerLink& link_;
  QPlainTextEdit* rawtext_;
  QWidget* rawlowpanel_;
  QLineEdit* rawinput_;
  QWidget* rawtoolbar_;
  QToolButton* rawbuttonshow_;
  QToolButton* rawbuttonlog_;
  QToolButton* rawbuttonclear_;
  // Lines shown since the last clearing; at 0 the next line fills the document's existing first
  // block.
  int shownlines_ = 0;
};
