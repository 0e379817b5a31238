#include "support/testclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "commands/chatmenu.h"

TestClient::TestClient(const QMap<QString, QByteArray>& files) {
  for (const char* d :
       {"logs", "themes", "posters", "scripts/objects", "Menu Mods", "fileserver", "Received Files"})
    QDir(dir_.path()).mkpath(d);
  // A folder the program has run in before: without a server list, start-up would open the
  // missing-list warning and the folder editor. Tests of that case remove it.
  writeFile("velsrvs.txt", "SERVER LIST\r\n\tServers\r\n");
  for (auto it = files.cbegin(); it != files.cend(); ++it) writeFile(it.key(), it.value());
  client_ = std::make_unique<Client>(dir_.path(), clock_, dialogs_, measurer_);
  client_->chatmenu().setpopups(&popups_);
  auto browser = std::make_unique<RecordingBrowser>();
  browser_ = browser.get();
  client_->setbrowsertransport(std::move(browser));
  auto player = std::make_unique<RecordingSoundPlayer>();
  player_ = player.get();
  client_->setsoundplayer(std::move(player));
}

TestClient::~TestClient() { client_.reset(); }

void TestClient::writeFile(const QString& relative, const QByteArray& content) {
  const QString path = dir_.path() + '/' + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(content);
}

QByteArray TestClient::readFile(const QString& relative) const {
  QFile f(dir_.path() + '/' + relative);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
