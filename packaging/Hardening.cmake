# Debian's hardening of the compiled programs, as dpkg-buildflags gives it with every hardening
# feature on: checked string and memory functions (_FORTIFY_SOURCE), the stack protector, format
# checks, and a relocation table made read-only and bound at start (relro, bindnow). Only these
# flags are taken from it: the build type sets the optimisation and the debug information.
# _FORTIFY_SOURCE works only in an optimised build, and the sanitizers check the same faults
# their own way, so a build without optimisation or with a sanitizer goes without.
option(VELORIN_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(VELORIN_DPKG_BUILDFLAGS dpkg-buildflags)

# The hardening flags of one of dpkg-buildflags' kinds (CPPFLAGS, CFLAGS, CXXFLAGS, LDFLAGS).
function(velorin_hardening_flags variable kind)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${VELORIN_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O|ffile-prefix-map=|fdebug-prefix-map=)")
  set(${variable} ${flags} PARENT_SCOPE)
endfunction()

if(NOT VELORIN_HARDENING OR VELORIN_SANITIZE OR VELORIN_THREAD_SANITIZE OR VELORIN_FUZZ
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()
if(NOT VELORIN_DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags is missing (package dpkg-dev): the build is not hardened")
  return()
endif()
velorin_hardening_flags(cppflags CPPFLAGS)
velorin_hardening_flags(cflags CFLAGS)
velorin_hardening_flags(cxxflags CXXFLAGS)
velorin_hardening_flags(ldflags LDFLAGS)
add_compile_options(${cppflags} "$<$<COMPILE_LANGUAGE:C>:${cflags}>" "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>")
add_link_options(${ldflags})
message(STATUS "Hardened with ${cppflags} ${cxxflags} ${ldflags}")
