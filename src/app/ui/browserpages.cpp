#include "app/ui/browserpages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/client.h"
#include "app/ui/settingsbinder.h"
#include "platform/dialogs.h"

MiscPage::MiscPage(Client& client, SettingsBinder& binder, QWidget* parent)
    : QWidget(parent), client_(client) {
  Settings& s = client.settings();
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Web Browser", this);
  group->setObjectName("GroupBoxWebBrowser");
  layout->addWidget(group);
  layout->addStretch(1);
  auto* rows = new QVBoxLayout(group);
  auto* RadioButton10 = new QRadioButton("Use Default Browser", group);
  RadioButton10->setObjectName("RadioButton10");
  auto* RadioButton9 = new QRadioButton("Use this Instead...", group);
  RadioButton9->setObjectName("RadioButton9");
  Edit21_ = new QLineEdit(group);
  Edit21_->setObjectName("Edit21");
  auto* Button1 = new QPushButton("Find", group);
  Button1->setObjectName("Button1");
  rows->addWidget(RadioButton10);
  rows->addWidget(RadioButton9);
  auto* pathrow = new QHBoxLayout;
  pathrow->addWidget(Edit21_, 1);
  pathrow->addWidget(Button1);
  rows->addLayout(pathrow);

  binder.check(RadioButton10, &s.RadioButton10);
  binder.check(RadioButton9, &s.RadioButton9);
  binder.edit(Edit21_, &s.Edit21);
  connect(RadioButton10, &QRadioButton::clicked, this, &MiscPage::RadioButton10Click);
  connect(Button1, &QPushButton::clicked, this, &MiscPage::Button1Click);
}

void MiscPage::RadioButton10Click() {
  TWwwDde& www = client_.wwwdde();
  www.setbrowserpath(www.getdefaultbrowser());
  Edit21_->setText(www.browserpath());
}

void MiscPage::Button1Click() {
  // Programs here carry no extension, so every file is offered.
  const QString name =
      client_.dialogs().openFileName("Find Web Browser", client_.appdir(), "Program Executables (*)");
  if (name.isEmpty()) return;
  Edit21_->setText(name);
  client_.wwwdde().setbrowserpath(name);
}

const QString AboutPage::websiteaddress = QStringLiteral("https://velmarirc.example/");

AboutPage::AboutPage(Client& client, QWidget* parent) : QWidget(parent), client_(client) {
  auto* layout = new QVBoxLayout(this);
  const auto linkrow = [&](const QString& lead, const char* name, const QString& caption) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(lead, this));
    auto* link = new QLabel(this);
    link->setObjectName(name);
    link->setTextFormat(Qt::RichText);
    link->setText("<a href=\"#\">" + caption.toHtmlEscaped() + "</a>");
    link->setToolTip(caption);
    row->addWidget(link);
    row->addStretch(1);
    layout->addLayout(row);
    return link;
  };
  auto* title = new QLabel("VelmarIRC v2.20b1", this);
  title->setObjectName("AboutTitle");
  layout->addWidget(title);
  connect(linkrow("For Help, go", "Label19", "here."), &QLabel::linkActivated, this,
          &AboutPage::Label19Click);
  connect(linkrow("Our Website is at", "Label7", websiteaddress), &QLabel::linkActivated, this,
          &AboutPage::Label7Click);
  layout->addStretch(1);
}

void AboutPage::Label19Click() { client_.wwwdde().openhelp(); }

void AboutPage::Label7Click() { client_.wwwdde().openurl(websiteaddress); }
