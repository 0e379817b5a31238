#pragma once
// The "You" settings page: who the user is on IRC (name, e-mail, ident), the quit message, the
// "Invisible" option and the own nicknames.
#include <QWidget>

class OwnNicks;
class SettingsBinder;
struct Settings;

class YouPage : public QWidget {
  Q_OBJECT
 public:
  YouPage(Settings& settings, OwnNicks& nicks, SettingsBinder& binder, QWidget* parent = nullptr);
};
