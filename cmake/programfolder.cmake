# Lays out the program folder DST: the folders the system expects, and every file of SRC that DST
# does not have yet. Existing files are the user's and stay as they are.
foreach(dir themes posters scripts scripts/objects "Menu Mods" fileserver "Received Files" Help)
  file(MAKE_DIRECTORY "${DST}/${dir}")
endforeach()
# The logs hold private traffic: a logs folder made here is the user's alone (one the user already
# has keeps the rights the user gave it).
if(NOT EXISTS "${DST}/logs")
  file(MAKE_DIRECTORY "${DST}/logs")
  file(CHMOD "${DST}/logs" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()
file(GLOB_RECURSE shipped RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS shipped)
  if(NOT EXISTS "${DST}/${f}")
    get_filename_component(d "${DST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${d}")
    file(COPY_FILE "${SRC}/${f}" "${DST}/${f}")
  endif()
endforeach()
