#pragma once
// The browser link: hands addresses to the user's web browser. The logic stays here; how the
// browser is reached is the transport's, so tests record instead of starting a program.
#include <QString>
#include <memory>

class AppDir;
class Dialogs;
class StatusList;

// The text between two delimiters; an empty start means from the beginning, an empty end means
// to the end. A delimiter that is not found gives an empty text.
QString extractbetween(const QString& text, const QString& start, const QString& end);
// The address as scheme, "//", host, "/", rest; "http:" when it has no scheme; "\" becomes "/".
QString normalizeurl(const QString& url);
// Whether an address from outside the program may be handed to the browser: only web and file
// transfer schemes, so that a peer's link can never make the browser run or open anything else.
bool issafeurl(const QString& normalized);

class TWwwDde {
 public:
  class Transport {
   public:
    virtual ~Transport() = default;
    // Starts the program with the address as its one argument; false when it could not start.
    virtual bool start(const QString& program, const QString& url) = 0;
    virtual QString defaultbrowser() = 0;
  };
  // Starts the program detached, never through a shell.
  static std::unique_ptr<Transport> processtransport();

  // Without a transport nothing opens until one is given.
  TWwwDde(const AppDir& dir, Dialogs& dialogs, StatusList& status, std::unique_ptr<Transport> transport = {});
  void settransport(std::unique_ptr<Transport> transport) { transport_ = std::move(transport); }
  bool hastransport() const { return bool(transport_); }

  QString browserpath() const { return browserpath_; }
  void setbrowserpath(const QString& path) { browserpath_ = path; }
  QString getdefaultbrowser() { return transport_ ? transport_->defaultbrowser() : QString(); }

  // An address from anywhere outside our own code (server and channel web sites, chat links, the
  // "About" page label): true when the browser took it.
  bool openurl(const QString& url);
  // The local help page in the program folder.
  QString helpurl() const;
  bool openhelp();

 private:
  bool open(const QString& normalized);
  bool nobrowser();

  const AppDir& dir_;
  Dialogs& dialogs_;
  StatusList& status_;
  std::unique_ptr<Transport> transport_;
  QString browserpath_;
};
