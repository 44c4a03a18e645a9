# The layer check refuses a wrong include and lets a right one pass, under the project's own
# rules: a tree of two sources in lookup/, one reaching into the store's index past its API.
#   cmake -DCHECK=<CheckLayers.cmake> -DRULES=<layers file> -DWORK_DIR=<scratch folder> -P LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/lookup/Right.cpp" "#include \"lookup/Right.h\"\n#include \"store/DictionaryStore.h\"\n")
file(WRITE "${WORK_DIR}/lookup/Right.h" "#pragma once\n#include <string>\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK_DIR} -DRULES=${RULES} -P "${CHECK}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a tree without a crossing include was refused:\n${errors}")
endif()

file(WRITE "${WORK_DIR}/lookup/Wrong.cpp" "#include \"lookup/Right.h\"\n  #  include \"store/index/HeadwordIndex.h\"\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK_DIR} -DRULES=${RULES} -P "${CHECK}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "lookup/ including store/index/ was let through")
endif()
string(FIND "${errors}" "lookup/Wrong.cpp includes store/index/HeadwordIndex.h" named)
string(FIND "${errors}" "Right.cpp" namedRight)
if(named EQUAL -1 OR NOT namedRight EQUAL -1)
  message(FATAL_ERROR "the refusal does not name exactly the wrong include:\n${errors}")
endif()
