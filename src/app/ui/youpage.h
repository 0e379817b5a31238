#pragma once
// The "You" settings page: who the user is on IRC (name, e-mail, ident), the quit, leave and away
// messages, the CTCP answers, the "Invisible" option and the own nicknames.
#include <QWidget>

class Client;
class SettingsBinder;

class YouPage : public QWidget {
  Q_OBJECT
 public:
  YouPage(Client& client, SettingsBinder& binder, QWidget* parent = nullptr);
};
