# The area order check against sources written for it, then against a copy of the real sources
# with one upward include planted in it.
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/areaorder.cmake")

# Each case: the including file below src/ | its include line | 1 when the check must report it.
set(cases
  "base/a.h|#include \"app/client.h\"|1"
  "chat/ui/a.cpp|#include \"irc/serverlink.h\"|1"
  "scripts/a.cpp|#  include <dcc/dccsend.h>|1"
  "chat/a.cpp|#include \"../commands/commands.h\"|1"
  "irc/a.cpp|#include \"dcc/dccsend.h\"|1"
  "weird/a.cpp|#include \"platform/clock.h\"|1"
  "app/a.cpp|#include \"irc/serverlink.h\"|0"
  "chat/ui/a.cpp|#include \"base/ui/startrow.h\"|0"
  "chat/a.cpp|#include \"a.h\"|0"
  "chat/a.cpp|#include <QString>|0"
  "chat/a.cpp|// #include \"app/client.h\"|0"
  "main.cpp|#include \"app/client.h\"|0")

set(failures)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  math(EXPR n "${n} + 1")
  set(src "${WORK}/${n}/src")
  file(REMOVE_RECURSE "${WORK}/${n}")
  file(WRITE "${src}/${file}" "#pragma once\n${line}\n")
  # The targets of relative includes exist, as they would in the tree.
  file(WRITE "${src}/commands/commands.h" "#pragma once\n")
  file(WRITE "${src}/chat/a.h" "#pragma once\n")
  area_violations(hits "${src}")
  list(LENGTH hits count)
  if(NOT count EQUAL expected)
    list(APPEND failures "${file}: '${line}' reported ${count} times, expected ${expected}: ${hits}")
  endif()
endforeach()

# The real sources pass; planting one upward include in a copy of them makes the check fail on it.
file(REMOVE_RECURSE "${WORK}/tree")
file(COPY "${ROOT}/src" DESTINATION "${WORK}/tree")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/tree -P ${ROOT}/cmake/areaorder.cmake
                RESULT_VARIABLE clean OUTPUT_QUIET ERROR_QUIET)
if(NOT clean EQUAL 0)
  list(APPEND failures "the copy of the sources fails before anything is planted")
endif()
file(APPEND "${WORK}/tree/src/chat/pickeritem.h" "#include \"app/client.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/tree -P ${ROOT}/cmake/areaorder.cmake
                RESULT_VARIABLE planted OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(planted EQUAL 0 OR NOT err MATCHES "src/chat/pickeritem.h: includes app/client.h")
  list(APPEND failures "the planted include in chat/pickeritem.h passed: ${out}${err}")
endif()

file(REMOVE_RECURSE "${WORK}")
foreach(f IN LISTS failures)
  message("${f}")
endforeach()
if(failures)
  message(FATAL_ERROR "The area order check missed cases")
endif()
