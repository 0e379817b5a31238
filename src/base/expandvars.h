#pragma once
// The placeholders of user-written commands and messages.
#include <QString>

// The typed codes converted, then every "<nick>", "<yournick>", "<channel>" and "<word>" replaced;
// text a replacement inserts is not scanned again.
QString expandvars(const QString& text, const QString& nick, const QString& channel, const QString& yournick,
                   const QString& word);
