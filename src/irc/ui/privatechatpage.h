#pragma once
// The "Private Chat" page: a private chat started with a typed nick, and the option that refuses
// private chats that others start.
struct Settings;
class ChatRequests;
class SettingsBinder;
class QWidget;

void buildprivatechatpage(QWidget* page, Settings& settings, ChatRequests& requests, SettingsBinder& binder);
