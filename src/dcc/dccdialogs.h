#pragma once
// The fields of the transfer dialogs: the two prompts an incoming DCC offer opens, the choice of
// files to send and the confirmation of a theme; what each shows (named as its controls) and the
// results its buttons set.
#include <QString>
#include <QStringList>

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

// "Select Files for DCC Send". Send, with a nick, sets fileselectnick (trimmed), fileselectfolder
// (the folder shown) and fileselection (the selected names without folder, in list order); with
// an empty nick the dialog stays open. Cancel sets nothing.
struct TfileselectformFields {
  static constexpr const char* classname = "Tfileselectform";
  QString DirectoryListBox1;  // the folder shown first
  QString Edit1;              // the nick
  QString fileselectnick;
  QString fileselectfolder;
  QStringList fileselection;
};

// "Send Theme". sendthemeresult: 1 Send, 0 Cancel.
struct TsendthemeformFields {
  static constexpr const char* classname = "Tsendthemeform";
  QString Label2;  // "Sending to: " + nick
  QString Label3;  // "Theme Name: " + theme name
  int sendthemeresult = 0;
};

// The file dialog's filters in their order: caption and name pattern (matched ignoring case).
struct FileFilter {
  const char* caption;
  const char* pattern;
};
inline constexpr FileFilter fileselectfilters[] = {
    {"All files (*.*)", "*.*"},
    {".JPG - Graphic File ", "*.jpg"},
    {".GIF - Graphic File", "*.gif"},
    {".BMP - Graphic File", "*.bmp"},
    {".PCX - Graphic File", "*.pcx"},
    {".EXE - Executable Files", "*.exe"},
    {".ZIP - Compressed Files", "*.zip"},
    {".ARJ -Compressed Files", "*.arj"},
    {".RAR - Compressed Files", "*.rar"},
    {".TXT - Text Files", "*.txt"},
    {".VTF - VelmarIRC Theme File", "*.vtf"},
};

// The file dialog's count of selected files.
inline QString filesselected(qsizetype count) { return QString::number(count) + " files selected."; }
