# Lays out a program folder in a scratch place and checks the rights of what it made: a new logs
# folder is the user's alone, an existing one keeps its rights. Run: cmake -DSOURCE=<repo>
# -DWORK=<scratch> -P programfolder_test.cmake
file(REMOVE_RECURSE "${WORK}")
foreach(case new existing)
  set(dst "${WORK}/${case}")
  if(case STREQUAL existing)
    file(MAKE_DIRECTORY "${dst}/logs")
    file(CHMOD "${dst}/logs" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
    set(expected 750)
  else()
    set(expected 700)
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${SOURCE}/resources/program -DDST=${dst}
                          -P "${SOURCE}/cmake/programfolder.cmake" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "laying out ${dst} failed")
  endif()
  execute_process(COMMAND stat -c %a "${dst}/logs" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL expected)
    message(FATAL_ERROR "${case} logs folder has mode ${mode}, expected ${expected}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
