# The widget boundary: no file outside a ui/ folder may include a QtWidgets header by any spelling,
# and velmar_core may not link QtWidgets.
#
# As a script (cmake -P): ROOT is the source tree, FOLDERS the folders under it to scan, HEADERS a
# file naming the headers that only QtWidgets has (one a line), LINKS a file with velmar_core's
# link libraries. Fails with one line per offence.

# The include lines of FILE that name a QtWidgets header: "<file>:<line>: <include>".
function(widget_includes out file headers)
  set(found)
  file(STRINGS "${file}" lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    string(REPLACE "/" ";" parts "${name}")
    list(GET parts -1 last)
    # A QtWidgets folder anywhere in the path, or a header only QtWidgets has.
    list(FIND parts "QtWidgets" infolder)
    list(FIND headers "${last}" known)
    if(NOT infolder EQUAL -1 OR NOT known EQUAL -1)
      list(APPEND found "${file}:${n}: ${name}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Every offending include of the sources under ROOT/<folder> for each folder, ui/ folders excepted.
function(widget_violations out root folders headers)
  set(found)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources "${root}/${folder}/*.h" "${root}/${folder}/*.hpp" "${root}/${folder}/*.cpp"
         "${root}/${folder}/*.cc" "${root}/${folder}/*.cxx")
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH relative "${root}" "${source}")
      if(relative MATCHES "(^|/)ui/")
        continue()
      endif()
      widget_includes(hits "${source}" "${headers}")
      list(APPEND found ${hits})
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The entries of a link-library list that are QtWidgets.
function(widget_links out libraries)
  set(found)
  foreach(library IN LISTS libraries)
    if(library MATCHES "::Widgets([^A-Za-z0-9_]|$)" OR library MATCHES "Qt6?Widgets")
      list(APPEND found "${library}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  file(STRINGS "${HEADERS}" headers)
  if(NOT headers)
    message(FATAL_ERROR "No QtWidgets headers listed in ${HEADERS}")
  endif()
  widget_violations(includes "${ROOT}" "${FOLDERS}" "${headers}")
  file(STRINGS "${LINKS}" links)
  string(REPLACE ";" "\n" links "${links}")
  string(REPLACE "\n" ";" links "${links}")
  widget_links(linked "${links}")
  foreach(hit IN LISTS includes)
    message("${hit}: a widget header outside a ui/ folder")
  endforeach()
  foreach(hit IN LISTS linked)
    message("velmar_core links ${hit}")
  endforeach()
  if(includes OR linked)
    message(FATAL_ERROR "The widget boundary is broken")
  endif()
endif()
