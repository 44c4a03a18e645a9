# The environment of every test: the stores' snapshot caches go to a folder of the build, never
# to the user's own cache folder.
set(VELORIN_TEST_ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")

# velorin_test(name SOURCES file... LIBRARIES target... [DEFINITIONS def...] [DEPENDS target...]
#              [TIMEOUT seconds])
# One GoogleTest binary: its sources, what it links besides gtest_main, the compile definitions
# it is given, the targets it needs built first (programs it runs) and a time limit per test.
function(velorin_test name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "" "TIMEOUT" "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS")
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE ${TEST_LIBRARIES} GTest::gtest_main)
  if(TEST_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${TEST_DEFINITIONS})
  endif()
  if(TEST_DEPENDS)
    add_dependencies(${name} ${TEST_DEPENDS})
  endif()
  if(TEST_TIMEOUT)
    gtest_discover_tests(${name} PROPERTIES TIMEOUT ${TEST_TIMEOUT} ENVIRONMENT "${VELORIN_TEST_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${VELORIN_TEST_ENVIRONMENT}")
  endif()
endfunction()

# velorin_window_test(name library...)
# One Qt Test binary from name.cpp, linked with the libraries, run on the offscreen platform.
function(velorin_window_test name)
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARGN})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${VELORIN_TEST_ENVIRONMENT}")
endfunction()
