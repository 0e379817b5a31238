#pragma once
// The settings of DCC in the category windows: the DCC chat window's "Start a DCC Chat with" and
// what an offered chat gets, and the Files window's pages: "Sending", "Receiving" with the receive
// filters and what an offered file gets, and "File Server".
struct Settings;
class DccChats;
class DccSends;
class DccReceives;
class FileSelect;
class FileServer;
class QWidget;
class SettingsBinder;

void builddccchatpage(QWidget* page, Settings& settings, DccChats& chats, SettingsBinder& binder);
void buildfilepage(QWidget* page, Settings& settings, DccSends& sends, DccReceives& receives,
                   FileSelect& fileselect, FileServer& fileserver, SettingsBinder& binder);
