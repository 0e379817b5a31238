# The area order: a file of an area includes only files of its own area or of the areas before it
# in VELMAR_AREA_ORDER (an area's ui/ folder belongs to it). src/main.cpp stands above them all. A
# lower area that needs a higher one declares a small interface (or a signal) on its own side and
# the higher area attaches itself.
#
# As a script (cmake -P): ROOT is the source tree; its src/ folder is scanned. Fails with one line
# per offence.

set(VELMAR_AREA_ORDER platform base chat scripts irc dcc commands app)

# The offences of the sources under SRC (a src/ folder), one text each.
function(area_violations out src)
  set(found)
  get_filename_component(src "${src}" ABSOLUTE)
  file(GLOB_RECURSE sources RELATIVE "${src}" "${src}/*.h" "${src}/*.hpp" "${src}/*.cpp" "${src}/*.cc"
       "${src}/*.cxx")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "/")
      continue()  # src/main.cpp: above every area
    endif()
    string(REGEX MATCH "^[^/]+" area "${source}")
    list(FIND VELMAR_AREA_ORDER "${area}" rank)
    if(rank EQUAL -1)
      list(APPEND found "src/${source}: the folder '${area}' is not in the area order (VELMAR_AREA_ORDER \
in cmake/areaorder.cmake)")
      continue()
    endif()
    get_filename_component(folder "${source}" DIRECTORY)
    file(STRINGS "${src}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(name "${CMAKE_MATCH_1}")
      # A name relative to the including file's folder, or from src/.
      if(EXISTS "${src}/${folder}/${name}")
        get_filename_component(target "${src}/${folder}/${name}" ABSOLUTE)
        file(RELATIVE_PATH target "${src}" "${target}")
      else()
        set(target "${name}")
      endif()
      if(NOT target MATCHES "/")
        continue()
      endif()
      string(REGEX MATCH "^[^/]+" other "${target}")
      list(FIND VELMAR_AREA_ORDER "${other}" otherrank)
      if(otherrank GREATER rank)
        list(APPEND found "src/${source}: includes ${name} (${area} is below ${other})")
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT IS_DIRECTORY "${ROOT}/src")
    message(FATAL_ERROR "No src folder in '${ROOT}'")
  endif()
  area_violations(hits "${ROOT}/src")
  foreach(hit IN LISTS hits)
    message("${hit}")
  endforeach()
  if(hits)
    string(REPLACE ";" " -> " order "${VELMAR_AREA_ORDER}")
    message(FATAL_ERROR "An include runs upward in the area order ${order}")
  endif()
endif()
