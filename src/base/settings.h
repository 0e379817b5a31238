#pragma once
// The values of the settings pages' controls, grouped by page and named as the controls are (their
// captions in the comments). The logic reads a value when it uses it, as it would read the
// control; the UI keeps control and value in step both ways. Globals that the settings file fills
// and that only their own actions change stand at the end.
#include <QList>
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
    bool operator==(const Misc&) const = default;
  };

  // The toolbar toggles ("Hide All Channel Joins/Parts/Quits" stands on the server tree's).
  struct Toolbar {
    bool ToolButton4 = false;  // "Hide All Channel Joins/Parts/Quits": new channel windows hide them
    bool ToolButton7 = false;  // "Auto-Log all Chats"
    bool operator==(const Toolbar&) const = default;
  };

  // The "Private Chat" page.
  struct PrivateChat {
    QString Edit18;           // "Start a Private Chat with"
    bool CheckBox11 = false;  // "Ignore All Requests for Private Chat"
    bool operator==(const PrivateChat&) const = default;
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
    bool operator==(const You&) const = default;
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
    bool operator==(const Dcc&) const = default;
  };

  // The "Receiving" page.
  struct Receiving {
    QStringList filterlist;  // the receive filters: "*" + extension, a blank, a folder
    bool operator==(const Receiving&) const = default;
  };

  // The "File Server" page.
  struct FileServer {
    QStringList Memo1;                              // "Nick,Credit List": the credit file's lines
    bool RadioButton1 = false;                      // " Master Switch " "On" (never stored)
    QString Edit22;                                 // "Root Folder"
    QString Edit23 = QStringLiteral("!FileServe");  // "Trigger"
    bool CheckBox16 = false;                        // " File Ratio " "On"
    int UpDown4 = 5;                                // the ratio (1 to 100)
    QString Edit28;  // "Upload Folder": where every incoming file goes while ratio and server are on
    QString Edit30 = QStringLiteral("20000");       // "Start Credit" (bytes)
    int UpDown2 = 3;                                // "Users" (1 to 100)
    int UpDown3 = 10;                               // "Gets" (1 to 100)
    int UpDown5 = 60;                               // "Idle" minutes (1 to 100)
    QString Edit20;                                 // "On Connect" message file
    QString Edit26;                                 // "Can't Connect" message file
    QString Edit27;                                 // "Greet Message" file
    QString Edit13;                                 // the timed message file
    QString Edit17 = QStringLiteral("#mychannel");  // the timed message channel
    int UpDown1 = 10;                               // minutes between timed messages (1 to 120)
    bool CheckBox12 = false;                        // "Enable Timed Message"
    bool operator==(const FileServer&) const = default;
  };

  // The "Sound" page.
  struct Sound {
    bool CheckBox14 = false;    // "Your Sound Requests are Private"
    bool CheckBox15 = false;    // "Accept Sound Requests"
    QString pdefaultsoundpath;  // the folder of requested sounds, with its trailing separator
    QString psounddialogpath;
    QString sounddialogpath;  // where "Select Sound" opens
    // soundlist: one item an event; its text the caption, or the caption, " - " and the file
    struct Item {
      QString text;
      bool checked = false;
      bool operator==(const Item&) const = default;
    };
    QList<Item> soundlist;
    bool operator==(const Sound&) const = default;
  };

  // The "Ignore" page.
  struct Ignore {
    int ComboBox1 = 3;       // the ignore time's choice, 0 "1 minute" .. 7 "Permanent"; -1 none
    bool CheckBox3 = false;  // flood protection
    int SpinEdit2 = 10;      // flood lines per 5 seconds (1 to 100)
    QStringList permanent;   // the nicks of the permanent ignores
    bool operator==(const Ignore&) const = default;
  };

  // The "Notify List" page.
  struct Notify {
    // the column toggles, down (true) or up
    bool addressbutton = true, channelsbutton = true, idlebutton = true, namebutton = true, pingbutton = true,
         serverbutton = true, timebutton = true, versionbutton = true;
    QStringList notifies;  // the nicks of the list
    bool operator==(const Notify&) const = default;
  };

  // The "Themes" page.
  struct Display {
    QString recent = QStringLiteral("0");  // the theme open in the editor
    QStringList themeuses;
    bool operator==(const Display&) const = default;
  };

  // The "Favorite Channels" page: the rows of ListView1.
  struct Favorite {
    QString channel, description, password, website, commands;
    bool operator==(const Favorite&) const = default;
  };
  QList<Favorite> ListView1;

  Misc misc;
  Toolbar toolbar;
  PrivateChat privatechat;
  You you;
  Dcc dcc;
  Receiving receiving;
  FileServer fileserver;
  Sound sound;
  Ignore ignore;
  Notify notify;
  Display display;

  // Globals filled at start-up.
  QString itwasthecat;  // the title caption as read at start-up
  QString realname;
  QString email;  // the login uses the address read at start-up
  QString identd;
  QString modname = QStringLiteral("1");  // the menu mod's file in "Menu Mods"

  // The main window's placement: "0" a normal window at the bounds, anything else maximised.
  QString winstate = QStringLiteral("100");
  int winx = 100, winy = 100, winwidth = 100, winheight = 100;

  bool operator==(const Settings&) const = default;
};
