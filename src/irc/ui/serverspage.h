#pragma once
// The "Servers" settings page: the tree of known servers and the recent servers.
#include <QWidget>

class Client;

class ServersPage : public QWidget {
  Q_OBJECT
 public:
  ServersPage(Client& client, QWidget* parent = nullptr);

  // "Connect to selected Server": connects to the server node selected in the tree.
  void connectbuttonconnectClick();

 private:
  Client& client_;
};
