# The widget boundary check against sources written for it: every spelling of a widget include
# outside ui/ is caught, the same lines inside ui/ and the headers of the other modules are not.
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/widgetboundary.cmake")
file(STRINGS "${HEADERS}" headers)

# Each case: folder of the file | its include line | 1 when the check must report it.
set(cases
  "src/chat|#include <QWidget>|1"
  "src/chat|#include <QtWidgets/QWidget>|1"
  "src/chat|#include <QtWidgets>|1"
  "src/chat|#include <QtWidgets/QtWidgets>|1"
  "src/chat|  #  include \"qpushbutton.h\"|1"
  "src/chat|#include <qt6/QtWidgets/qaction.h>|1"
  "tests/irc|#include <QApplication>|1"
  "src/chat|#include <QAction>|0"
  "src/chat|#include <qaction.h>|0"
  "src/chat|#include <QString>|0"
  "src/chat|#include <QtGui/QImage>|0"
  "src/chat|// #include <QWidget>|0"
  "src/chat/ui|#include <QWidget>|0"
  "tests/chat/ui|#include <QtWidgets>|0")

file(REMOVE_RECURSE "${WORK}")
set(failures)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 folder)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  math(EXPR n "${n} + 1")
  set(root "${WORK}/${n}")
  file(WRITE "${root}/${folder}/file.h" "#pragma once\n${line}\n")
  widget_violations(hits "${root}" "src;tests" "${headers}")
  list(LENGTH hits count)
  if(NOT count EQUAL expected)
    list(APPEND failures "${folder}: '${line}' reported ${count} times, expected ${expected}")
  endif()
endforeach()

# Each case: a link-library list | 1 when it links QtWidgets.
set(links
  "Qt6::Core,Qt6::Gui,Qt6::Network|0"
  "Qt6::Core,Qt6::Widgets|1"
  "Qt::Widgets|1"
  "$<LINK_ONLY:Qt6::Widgets>|1"
  "/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6|1")
foreach(case IN LISTS links)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 libraries)
  list(GET fields 1 expected)
  string(REPLACE "," ";" libraries "${libraries}")
  widget_links(hits "${libraries}")
  list(LENGTH hits count)
  if(NOT count EQUAL expected)
    list(APPEND failures "links '${libraries}' reported ${count} times, expected ${expected}")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
foreach(f IN LISTS failures)
  message("${f}")
endforeach()
if(failures)
  message(FATAL_ERROR "The widget boundary check missed cases")
endif()
