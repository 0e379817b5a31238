/*
 * Finds a program that can be started with a web address as its only argument. getdefaultbrowser()
 * asks xdg-settings for the default browser's desktop entry, reads the Exec line there, reduces it
 * to a program and checks that it can be run. When a step yields nothing, the result falls back to
 * xdg-open.
 */
#include "base/browser.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString commandprogram(const QString& command) {
  if (command.startsWith('"')) {
    const qsizetype end = command.indexOf('"', 1);
    // Without a closing quote, everything after the opening one is the program.
    return end < 0 ? command.mid(1) : command.mid(1, end - 1);
  }
  const qsizetype blank = command.indexOf(' ');
  return blank < 0 ? command : command.left(blank);
}

QString desktopexecprogram(const QString& exec) {
  const QString command = exec.trimmed();
  QString program = commandprogram(command);
  if (program.isEmpty()) return {};
  qsizetype used = program.size();
  // The two quotes are not part of the program's length: for "/opt/b/b" %u it is 8, and the rest
  // starts at 10.
  if (command.startsWith('"')) used += 2;
  const QString rest = command.mid(used).trimmed();
  if (!rest.isEmpty() && rest != QLatin1String("%u") && rest != QLatin1String("%U")) return {};
  return program;
}

namespace {

QString desktopentryexec(const QString& desktopfile) {
  const QString path =
      QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopfile, QStandardPaths::LocateFile);
  QFile f(path);
  if (path.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inentry = false;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    // Other groups, such as desktop actions, may have Exec lines of their own, so only the main
    // group counts.
    if (line.startsWith('['))
      inentry = line == QLatin1String("[Desktop Entry]");
    else if (inentry && line.startsWith(QLatin1String("Exec=")))
      return line.mid(5);
  }
  return {};
}

QString executable(const QString& program) {
  if (program.isEmpty()) return {};
  // A name with a slash is checked as a path; a bare name is searched for in PATH.
  if (program.contains('/')) {
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
  }
  return QStandardPaths::findExecutable(program);
}

}  // namespace

QString getdefaultbrowser() {
  const QString settings = QStandardPaths::findExecutable("xdg-settings");
  if (!settings.isEmpty()) {
    QProcess query;
    query.start(settings, {"get", "default-web-browser"});
    // The call blocks for up to two seconds, so a hanging tool cannot hold the program for good.
    if (query.waitForFinished(2000) && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0) {
      const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
      // Only a plain file name is accepted, since it is looked up in the applications folders.
      if (entry.endsWith(QLatin1String(".desktop")) && !entry.contains('/')) {
        const QString program = executable(desktopexecprogram(desktopentryexec(entry)));
        if (!program.isEmpty()) return program;
      }
    } else {
      // Ends a query that timed out, so that the QProcess is not destroyed while still running.
      query.kill();
      query.waitForFinished(500);
    }
  }
  return QStandardPaths::findExecutable("xdg-open");
}
