#pragma once
// A browser transport that records what would have been started, and starts nothing.
#include <QList>
#include <QPair>
#include <QStringList>

#include "base/wwwdde.h"

class RecordingBrowser final : public TWwwDde::Transport {
 public:
  struct Start {
    QString program;
    QStringList arguments;
  };
  bool start(const QString& program, const QString& url) override {
    starts.append({program, {url}});
    return startsucceeds;
  }
  QString defaultbrowser() override { return defaultpath; }

  QList<Start> starts;
  bool startsucceeds = true;
  QString defaultpath = QStringLiteral("/usr/bin/defaultbrowser");
};
