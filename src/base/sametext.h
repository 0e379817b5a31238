#pragma once
// Nicks, channels and the words of a line compare ignoring case.
#include <QString>

inline bool sameText(const QString& a, const QString& b) { return a.toLower() == b.toLower(); }
