/*
 * Lays out the file server's page as a grid of group boxes and connects it with the settings and
 * the running server. Plain values go through the binder to settings.fileserver. The master switch
 * is wired by hand, because its clicks call the server and the server can also move the switch.
 * The credit list and the statistics are refreshed by server signals. The lambdas keep references
 * to the server, the settings and the binder, so these must outlive the page.
 */
#include "dcc/ui/fileserverpage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/settings.h"
#include "base/ui/settingsbinder.h"
#include "dcc/fileserver.h"

namespace {

// Hands back the pointer in its own type, so a widget can be created, named and stored in one
// expression without a cast.
template <class T>
T* named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QLineEdit* edit(QWidget* parent, const char* name, QString* value, SettingsBinder& binder, int maxLength = 0) {
  auto* e = named(new QLineEdit(parent), name);
  binder.edit(e, value, maxLength);
  return e;
}

// An up-down with its edit, as one spin box named for the up-down.
QSpinBox* updown(QWidget* parent, const char* name, int* value, int min, int max, SettingsBinder& binder) {
  auto* s = named(new QSpinBox(parent), name);
  // The range goes to the binder together with the value instead of being set on the spin box
  // here.
  binder.number(s, value, min, max);
  return s;
}

}  // namespace

// The grid has three columns. Row 0 holds switch, root folder and trigger; row 1 ratio and limits;
// row 2 the messages across two columns. The credit list fills column 2 over rows 1 and 2, and the
// statistics take the full width of row 3.
void buildfileserverpage(QWidget* page, FileServer& server, Settings& settings, SettingsBinder& binder) {
  Settings::FileServer& f = settings.fileserver;
  auto* grid = new QGridLayout(page);

  auto* master = new QGroupBox(" Master Switch ", page);
  auto* masterrow = new QHBoxLayout(master);
  auto* RadioButton1 = named(new QRadioButton("On", master), "RadioButton1");
  auto* RadioButton2 = named(new QRadioButton("Off", master), "RadioButton2");
  masterrow->addWidget(RadioButton1);
  masterrow->addWidget(RadioButton2);
  (f.RadioButton1 ? RadioButton1 : RadioButton2)->setChecked(true);
  // The switch is not stored: only the user's clicks and the disconnect change it.
  auto updating = std::make_shared<bool>(false);
  // Connected after the first setChecked, so building the page neither starts nor stops the
  // server. Watching one button is enough: the two exclude each other, so choosing "Off" arrives
  // here as toggled(false). The setting is written before the flag is tested and thus follows
  // changes from either side.
  QObject::connect(RadioButton1, &QRadioButton::toggled, page, [&server, &f, updating](bool on) {
    f.RadioButton1 = on;
    if (*updating) return;
    if (on)
      server.RadioButton1Click();
    else
      server.RadioButton2Click();
  });
  // setChecked emits toggled before it returns, so the flag is up exactly while the handler above
  // runs. Without it, a switch moved by the server would call the server's click handler again.
  // The flag is shared because both lambdas outlive this function. Capturing f by reference is
  // fine for the same span, as it refers to the settings object and not to a local.
  QObject::connect(&server, &FileServer::switchchanged, page, [RadioButton1, RadioButton2, &f, updating] {
    *updating = true;
    (f.RadioButton1 ? RadioButton1 : RadioButton2)->setChecked(true);
    *updating = false;
  });
  grid->addWidget(master, 0, 0);

  auto* rootbox = new QGroupBox(" Root Folder ", page);
  (new QVBoxLayout(rootbox))->addWidget(edit(rootbox, "Edit22", &f.Edit22, binder));
  grid->addWidget(rootbox, 0, 1);
  auto* triggerbox = new QGroupBox(" Trigger ", page);
  (new QVBoxLayout(triggerbox))->addWidget(edit(triggerbox, "Edit23", &f.Edit23, binder));
  grid->addWidget(triggerbox, 0, 2);

  auto* ratio = new QGroupBox(" File Ratio ", page);
  auto* ratioform = new QFormLayout(ratio);
  auto* CheckBox16 = named(new QCheckBox("On", ratio), "CheckBox16");
  binder.check(CheckBox16, &f.CheckBox16);
  ratioform->addRow(CheckBox16);
  // The label and the number read as one: a value of 5 means "Ratio is 1: 5". The lower bound
  // keeps zero out.
  ratioform->addRow("Ratio is 1:", updown(ratio, "UpDown4", &f.UpDown4, 1, 100, binder));
  ratioform->addRow("Upload Folder", edit(ratio, "Edit28", &f.Edit28, binder));
  // A form row takes a single field, so the edit and its unit are joined in a layout first.
  auto* credit = new QHBoxLayout;
  credit->addWidget(edit(ratio, "Edit30", &f.Edit30, binder));
  credit->addWidget(new QLabel("bytes.", ratio));
  ratioform->addRow("Start Credit", credit);
  grid->addWidget(ratio, 1, 0);

  auto* limits = new QGroupBox(" Limits ", page);
  auto* limitform = new QFormLayout(limits);
  // The three limits start at 1, so none of them can be set to zero on this page.
  limitform->addRow("Users", updown(limits, "UpDown2", &f.UpDown2, 1, 100, binder));
  limitform->addRow("Idle", updown(limits, "UpDown5", &f.UpDown5, 1, 100, binder));
  limitform->addRow("Gets", updown(limits, "UpDown3", &f.UpDown3, 1, 100, binder));
  grid->addWidget(limits, 1, 1);

  auto* credits = new QGroupBox(" Nick,Credit List ", page);
  auto* Memo1 = named(new QPlainTextEdit(credits), "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  binder.memo(Memo1, &f.Memo1);
  (new QVBoxLayout(credits))->addWidget(Memo1);
  // Brings the memo back in line with the setting when the server reports a change. The binder is
  // told which control is meant by the setting's address, so it has to be the pointer that was
  // bound above.
  QObject::connect(&server, &FileServer::creditschanged, Memo1, [&binder, &f] { binder.reload(&f.Memo1); });
  grid->addWidget(credits, 1, 2, 2, 1);

  auto* messages = new QGroupBox(" Messages ", page);
  auto* messageform = new QFormLayout(messages);
  messageform->addRow("On Connect", edit(messages, "Edit20", &f.Edit20, binder));
  messageform->addRow("Can't Connect", edit(messages, "Edit26", &f.Edit26, binder));
  messageform->addRow("Greet Message", edit(messages, "Edit27", &f.Edit27, binder));
  auto* CheckBox12 = named(new QCheckBox("Enable Timed Message", messages), "CheckBox12");
  // Besides the stored flag, this box gives the binder a callback, through which the server hears
  // of the change.
  binder.check(CheckBox12, &f.CheckBox12, [&server] { server.CheckBox12Click(); });
  messageform->addRow(CheckBox12);
  messageform->addRow("File", edit(messages, "Edit13", &f.Edit13, binder));
  messageform->addRow("Minutes", updown(messages, "UpDown1", &f.UpDown1, 1, 120, binder));
  messageform->addRow("Channel", edit(messages, "Edit17", &f.Edit17, binder));
  grid->addWidget(messages, 2, 0, 1, 2);

  auto* statistics = new QGroupBox(" Statistics ", page);
  auto* stats = new QVBoxLayout(statistics);
  const FileServer::Labels& l = server.labels();
  // Pairs a label's object name with a pointer to the member that holds its text, so one loop can
  // both fill and refresh the labels. The const lets the table read the texts but not write them.
  struct Caption {
    const char* name;
    const QString FileServer::Labels::*text;
  };
  // The order here is the order on the page and does not follow the numbers. A new statistic needs
  // one more entry and no further code.
  static constexpr Caption captions[] = {
      {"Label38", &FileServer::Labels::Label38}, {"Label37", &FileServer::Labels::Label37},
      {"Label26", &FileServer::Labels::Label26}, {"Label36", &FileServer::Labels::Label36},
      {"Label35", &FileServer::Labels::Label35}, {"Label33", &FileServer::Labels::Label33},
      {"Label25", &FileServer::Labels::Label25}};
  for (const Caption& c : captions) {
    auto* label = named(new QLabel(l.*c.text, statistics), c.name);
    stats->addWidget(label);
    // One signal serves the whole group, and each label then fetches its own text. The member
    // pointer is copied into the lambda, and the label as context ends the connection when it is
    // destroyed.
    QObject::connect(&server, &FileServer::labelschanged, label,
                     [label, &server, text = c.text] { label->setText(server.labels().*text); });
  }
  grid->addWidget(statistics, 3, 0, 1, 3);
}
