#pragma once
// The "Server Info" settings page: the raw window with its input line and buttons.
#include <QWidget>

class Client;

class ServerInfoPage : public QWidget {
  Q_OBJECT
 public:
  ServerInfoPage(Client& client, QWidget* parent = nullptr);

 private:
  Client& client_;
};
