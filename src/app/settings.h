#pragma once
// The values of the settings pages' controls, grouped by page and named as the controls are (their
// captions in the comments). The logic reads a value when it uses it, as it would read the
// control; the UI keeps control and value in step both ways. Globals that the settings file fills
// and that only their own actions change stand at the end.
#include <QString>
#include <QStringList>

struct Settings {
  // The "Misc" page.
  struct Misc {
    QString Edit10;  // "Titlebar Caption"
    // group "Web Browser"
    bool RadioButton10 = true;  // "Use Default Browser"
    bool RadioButton9 = false;  // "Use this Instead..."
    QString Edit21;             // the browser path in use; with RadioButton9 the one used next start
    // the alias memo aliaslist: one alias a line, its name (with the "/"), a blank and its body
    QStringList aliaslist;
  };

  // The toolbar toggles ("Hide All Channel Joins/Parts/Quits" stands on the server tree's).
  struct Toolbar {
    bool ToolButton4 = false;  // "Hide All Channel Joins/Parts/Quits": new channel windows hide them
    bool ToolButton7 = false;  // "Auto-Log all Chats"
  };

  // The "Private Chat" page.
  struct PrivateChat {
    QString Edit18;           // "Start a Private Chat with"
    bool CheckBox11 = false;  // "Ignore All Requests for Private Chat"
  };

  // The "You" page.
  struct You {
    QString nametext;         // "Name" (typing limit 30)
    QString emailtext;        // "E-Mail" (typing limit 200)
    QString identdtext;       // "Identd" (typing limit 20)
    bool CheckBox6 = false;   // "Sent to Channels When you QUIT"
    QString Edit2;            // "Quit Message" (typed codes allowed, at most 200)
    bool CheckBox10 = false;  // "Invisible"
    bool CheckBox8 = false;   // the AWAY box: the login sends the away message
    QString Edit14;           // the away message (typed codes allowed, at most 200)
    bool CheckBox1 = false;   // "Auto-Join when you are Invited to a Channel"
    bool CheckBox2 = false;   // "When leaving a Channel, Private or DCC Chat"
    QString Edit7;            // the leave message sent to a channel before its PART (typed codes allowed)
    // the CTCP answers
    bool CheckBox9 = false;  // "PING": after the PING answer, Edit15 is sent as a private message
    QString Edit15;          // the PING text (typed codes allowed, at most 200)
    bool CheckBox5 = false;  // "TIME": after the TIME answer, Edit12 is sent as a private message
    QString Edit12;          // the TIME text (typed codes allowed, at most 200)
    bool CheckBox4 = false;  // "VERSION": VERSION is answered with Edit11 when it is not empty
    QString Edit11;          // the VERSION text (typed codes allowed, at most 200)
  };

  // The "DCC" page.
  struct Dcc {
    // "On an Inbound File:" — a file is never taken unasked until the user chooses so.
    bool RadioButton3 = true;   // "Prompt"
    bool RadioButton4 = false;  // "Ignore It"
    bool RadioButton5 = false;  // "Get File without Prompt"
    // "When a User Requests a DCC Chat"
    bool RadioButton8 = false;  // "Prompt"
    bool RadioButton7 = true;   // "Ignore it"
    bool RadioButton6 = false;  // "Accept without Prompt"
    QString Edit19;             // "Start a DCC Chat with"
  };

  // The "Receiving" page.
  struct Receiving {
    QStringList filterlist;  // the receive filters: "*" + extension, a blank, a folder
  };

  // The "File Server" page.
  struct FileServer {
    QStringList Memo1;          // "Nick,Credit List": the credit file's lines
    bool RadioButton1 = false;  // " Master Switch " "On"
    bool CheckBox16 = false;    // " File Ratio " "On"
    QString Edit28;  // "Upload Folder": where every incoming file goes while ratio and server are on
  };

  // The "Sound" page.
  struct Sound {
    bool CheckBox14 = false;    // "Your Sound Requests are Private"
    QString pdefaultsoundpath;  // the folder of requested sounds, with its trailing separator
  };

  Misc misc;
  Toolbar toolbar;
  PrivateChat privatechat;
  You you;
  Dcc dcc;
  Receiving receiving;
  FileServer fileserver;
  Sound sound;

  // Globals filled at start-up.
  QString itwasthecat;  // the title caption as read at start-up
  QString realname;
  QString email;  // the login uses the address read at start-up
  QString identd;

  // The main window's placement: "0" a normal window at the bounds, anything else maximised.
  QString winstate = QStringLiteral("100");
  int winx = 100, winy = 100, winwidth = 100, winheight = 100;
};
