#include "irc/ui/serverinfopage.h"

#include "app/client.h"

ServerInfoPage::ServerInfoPage(Client& client, QWidget* parent) : QWidget(parent), client_(client) {}
