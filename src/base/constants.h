/*
 * Shared strings for line ends, the CTCP delimiter and the program's name; being inline, each is
 * one object across all source files.
 */
#pragma once
// Values fixed for the whole run.
#include <QString>

namespace constants {
inline const QString crlf = QStringLiteral("\r\n");
inline const QString lf = QStringLiteral("\n");
inline const QString cr = QStringLiteral("\r");
inline const QString ctcpchar = QString(QChar(1));
inline const QString versionstring = QStringLiteral("VelmarIRC v2.20b1");
inline const QString applicationtitle = QStringLiteral("VelmarIRC 2.20b1");
}  // namespace constants
