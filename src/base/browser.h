#pragma once
// Finding the user's default web browser from the desktop's settings.
#include <QString>

// The program of a command line: the quoted text when the command begins with a double quote,
// otherwise the text before the first blank.
QString commandprogram(const QString& command);

// The program of a desktop entry's Exec line when it takes the address as its only argument
// (nothing after it, or one "%u"/"%U" field code); otherwise empty, since such a program would
// misread a lone address.
QString desktopexecprogram(const QString& exec);

// The default browser's program, or the desktop's opener when the browser's entry cannot take a
// lone address; empty when neither is found.
QString getdefaultbrowser();
