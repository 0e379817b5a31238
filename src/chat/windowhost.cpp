/*
 * Makes a chat window's controls without any widgets: each is a bare QObject whose name and
 * properties carry what a real control would have. buildwindow builds one of two trees, and the
 * root panel, which has no parent, owns the others through Qt's parent links. The caller has to
 * dispose of that root.
 */
#include "chat/windowhost.h"

#include <QVariant>

#include "chat/pickeritem.h"

namespace {

QObject* control(QObject* parent, const char* name,
                 std::initializer_list<std::pair<const char*, QVariant>> props) {
  auto* o = new QObject(parent);
  o->setObjectName(QString::fromLatin1(name));
  for (const auto& [key, value] : props) o->setProperty(key, value);
  return o;
}

}  // namespace

Windowcontrols PlainWindowHost::buildwindow(const Windowdesign& d) {
  Windowcontrols c;
  c.panel = control(nullptr, "panel", {{"visible", false}});
  c.titlepanel = control(c.panel, "titlepanel", {{"height", 15}, {"caption", d.title}});
  if (d.kind == windowkinds::channel) {
    // Only a channel window gets a splitter, a centre panel and a nick list; for the other kinds
    // those pointers stay null.
    c.sidepanel = control(c.panel, "sidepanel", {{"width", 80}});
    c.splitter = control(c.panel, "splitter", {{"minsize", 65}});
    c.centerpanel = control(c.panel, "centerpanel", {});
    c.viewholder = control(c.centerpanel, "viewholder", {});
    c.nicklist = control(c.sidepanel, "nicklist", {});
    c.textentry = control(c.centerpanel, "textentry", {{"height", d.inputheight}, {"Tag", 0}});
    c.controlpanel = control(c.sidepanel, "controlpanel", {{"height", 22}});
    c.control = control(c.controlpanel, "control", {{"height", 22}, {"width", 80}, {"Tag", 1}});
  } else {
    c.sidepanel = control(c.panel, "sidepanel", {{"height", d.barheight}});
    c.viewholder = control(c.panel, "viewholder", {});
    c.textentry = control(c.sidepanel, "textentry", {{"height", d.barheight}, {"Tag", d.kind}});
    c.controlpanel = control(c.sidepanel, "controlpanel", {{"width", 70}});
    // The control's Tag is the kind plus one: 1 for a channel, 2 for a private chat, 3 for a DCC
    // chat.
    c.control =
        control(c.controlpanel, "control", {{"height", d.controlheight}, {"width", 70}, {"Tag", d.kind + 1}});
  }
  return c;
}

void PlainWindowHost::settitle(QObject* titlepanel, const QString& caption) {
  if (titlepanel) titlepanel->setProperty("caption", caption);
}
