#pragma once
// The "Sound" page: the two switches of sound requests. The event sounds come with their area.
class QWidget;
class SettingsBinder;
struct Settings;

void buildsoundpage(QWidget* page, Settings& settings, SettingsBinder& binder);
