# Refuses an include that crosses a layer: the sources of each folder that the rules name may
# include the headers of their own folder and of what their rule allows, and no other header of
# ours ("..." includes; <...> ones are the system's and the libraries'). Run in script mode by the
# build, and by a test over a tree with a wrong include:
#   cmake -DSOURCE_DIR=<tree> -DRULES=<rules file> [-DSTAMP=<file>] -P CheckLayers.cmake
# The rules file holds lines "folder: allowed ..."; an allowed entry ending in ".h" is one header,
# any other a folder whose own headers (not those of its subfolders) may be included. Folders
# without a rule (the tests, the benchmark) are not checked. STAMP is touched when all is well.
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${RULES}" lines REGEX "^[^#].*:")
set(folders "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${line}")
  string(STRIP "${CMAKE_MATCH_1}" folder)
  string(STRIP "${CMAKE_MATCH_2}" allowed)
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  list(APPEND folders "${folder}")
  set("allowed_${folder}" ${folder} ${allowed})
endforeach()

set(crossings "")
foreach(folder IN LISTS folders)
  file(GLOB sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${include}")
      get_filename_component(headerFolder "${header}" DIRECTORY)
      # Generated headers (ui, moc) and headers beside the source are looked up elsewhere.
      if(headerFolder STREQUAL "")
        continue()
      endif()
      if(NOT header IN_LIST "allowed_${folder}" AND NOT headerFolder IN_LIST "allowed_${folder}")
        string(REPLACE ";" " " allowedText "${allowed_${folder}}")
        string(APPEND crossings "\n  ${source} includes ${header}: ${folder}/ may include only ${allowedText}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(crossings)
  message(FATAL_ERROR "An include crosses a layer:${crossings}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
