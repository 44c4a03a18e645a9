# Writes and installs the desktop entry for the prefix being installed to (cmake --install
# --prefix, cpack), which is known only now. Set by the caller: VELORIN_DESKTOP_TEMPLATE,
# VELORIN_DESKTOP_ENTRY (where to write it), VELORIN_BINDIR and VELORIN_DATADIR (relative).
set(VELORIN_DICTIONARY_FOLDER "${CMAKE_INSTALL_PREFIX}/${VELORIN_DATADIR}/velorin")
set(VELORIN_PROGRAM "${CMAKE_INSTALL_PREFIX}/${VELORIN_BINDIR}/velorin")
# A program path with a blank or a character reserved in Exec is quoted, its \ " ` $ escaped, and
# each backslash doubled once more as in any string value of the entry.
if(VELORIN_PROGRAM MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" VELORIN_PROGRAM "${VELORIN_PROGRAM}")
  string(REPLACE "\\" "\\\\" VELORIN_PROGRAM "${VELORIN_PROGRAM}")
  set(VELORIN_PROGRAM "\"${VELORIN_PROGRAM}\"")
endif()
string(REPLACE "\\" "\\\\" VELORIN_DICTIONARY_FOLDER "${VELORIN_DICTIONARY_FOLDER}")
configure_file("${VELORIN_DESKTOP_TEMPLATE}" "${VELORIN_DESKTOP_ENTRY}" @ONLY)
file(INSTALL "${VELORIN_DESKTOP_ENTRY}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${VELORIN_DATADIR}/applications")
