#pragma once
// The AWAY box of the "You" page, clicked while connected: the server is told at once.
class ServerLink;
class StatusList;
struct Settings;

// After the box changed: while connected, "AWAY :" and the away message (typed codes converted)
// when checked, "AWAY" when cleared, each with its status line. Disconnected, nothing.
void CheckBox8Click(ServerLink& link, const Settings& settings, StatusList& status);
