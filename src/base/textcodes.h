#pragma once
// The text codes a user types for IRC formatting: two backslashes and a lower-case letter.
#include <QString>

// Turns every typed code into its control character, in place: b bold (2), u underline (31),
// r reverse (22), o plain (15), k colour (3, the colour numbers follow as typed digits).
// Upper-case letters are no codes.
void converttextcodes(QString& text);
// The same, returning the converted copy.
QString convertedtextcodes(QString text);
