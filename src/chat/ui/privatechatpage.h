#pragma once
// The "Private Chat" page: a private chat started with a typed nick, and the option that refuses
// private chats that others start.
class Client;
class SettingsBinder;
class QWidget;

void buildprivatechatpage(QWidget* page, Client& client, SettingsBinder& binder);
