#pragma once
// Text without the IRC control codes, and the checks that keep a name from the server a name.
#include <QString>

// Bytes 2, 15, 22 and 31 removed; byte 3 removed with up to five directly following digits or
// commas.
QString stripcontrolcodes(const QString& text);
// One channel name as the server gives it: a channel prefix, then no blank, comma or control
// character. What the program sends back in a JOIN must be one.
bool isvalidchannelname(const QString& name);
