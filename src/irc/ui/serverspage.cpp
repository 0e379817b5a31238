#include "irc/ui/serverspage.h"

#include "app/client.h"

ServersPage::ServersPage(Client& client, QWidget* parent) : QWidget(parent), client_(client) {}

void ServersPage::connectbuttonconnectClick() {
  // The selected node of the server tree: built with the server tree.
}
