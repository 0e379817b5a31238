#pragma once
// The "File Server" page of the Files window: the master switch, the root folder and trigger, the
// ratio with its upload folder and start credit, the limits, the credit list, the message files
// and the statistics the heartbeat writes.
class QWidget;
class FileServer;
class SettingsBinder;
struct Settings;

void buildfileserverpage(QWidget* page, FileServer& server, Settings& settings, SettingsBinder& binder);
