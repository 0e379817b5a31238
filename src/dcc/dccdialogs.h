#pragma once
// The fields of the two prompts an incoming DCC offer opens: what each shows (named as its
// controls) and the result its buttons set.
#include <QString>

// "Receiving File". rfileresult: 0 Reject, 1 Accept, 2 Resume, 3 Ignore; Accept and Resume set
// filesavefolder to the folder chosen.
struct TreceivefileformFields {
  static constexpr const char* classname = "Treceivefileform";
  QString Label1;             // nick + " wants to send you"
  QString Label3;             // "Filename: " + name
  QString Label4;             // "Size: " + size
  bool Label6 = false;        // the theme note is shown
  QString DirectoryListBox1;  // the folder shown first
  QString rfilename;          // the offer's name and size text, for the resume button
  QString rfilesize;
  int rfileresult = 0;
  QString filesavefolder;
};

// "DCC Chat Request". chatrequestresult: 0 Reject, 1 Accept, 2 Ignore this User.
struct TchatrequestformFields {
  static constexpr const char* classname = "Tchatrequestform";
  QString Label1;  // nick + " has requested a DCC Chat"
  int chatrequestresult = 0;
};

// The receive dialog's Resume button for a folder: enabled with "Resume from " + size + " bytes."
// when the folder holds a smaller file of the offer's name, else disabled as "Resume".
struct ResumeButton {
  bool enabled = false;
  QString caption = QStringLiteral("Resume");
};
ResumeButton resumebutton(const QString& folder, const QString& rfilename, const QString& rfilesize);
