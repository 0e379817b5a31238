#pragma once
// The file server's credit file, fileserver\creditinfo.dat: one line per user, kept in the credit
// memo of the "File Server" page while the program runs.
#include <QString>
#include <QStringList>

// Appends every non-empty line of the file (an empty line in the middle loses nothing after it).
// Returns the status line to show: empty when all went well or the file does not exist.
QString readcreditfile(const QString& path, QStringList& lines);
// Writes every line, empty ones included. Returns the status line to show on failure, else empty.
QString writecreditfile(const QString& path, const QStringList& lines);
