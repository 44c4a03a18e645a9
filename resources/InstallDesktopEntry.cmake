# Writes and installs the menu entry and its launcher for the prefix being installed to (cmake
# --install --prefix, cpack), which is known only now. Set by the caller: VELORIN_APPLICATION_ID
# (the entry's name without ".desktop"), VELORIN_DESKTOP_TEMPLATE and VELORIN_LAUNCHER_TEMPLATE,
# VELORIN_WRITE_FOLDER (where to write them), and VELORIN_BINDIR, VELORIN_LIBEXECDIR and
# VELORIN_DATADIR (relative to the prefix), and VELORIN_SEARCH_BUS_TEMPLATE, the session bus's
# service file of the desktop's search.
set(VELORIN_LAUNCHER_FOLDER "${CMAKE_INSTALL_PREFIX}/${VELORIN_LIBEXECDIR}/velorin")

# The launcher holds the program and the sample's folder in single quotes, where only a single
# quote itself needs care: it ends the quoted text, stands escaped, and quoting starts again.
set(VELORIN_PROGRAM "${CMAKE_INSTALL_PREFIX}/${VELORIN_BINDIR}/velorin")
set(VELORIN_SAMPLE_FOLDER "${CMAKE_INSTALL_PREFIX}/${VELORIN_DATADIR}/velorin/sample")
string(REPLACE "'" "'\\''" VELORIN_PROGRAM "${VELORIN_PROGRAM}")
string(REPLACE "'" "'\\''" VELORIN_SAMPLE_FOLDER "${VELORIN_SAMPLE_FOLDER}")
set(VELORIN_SEARCH_SERVICE "${VELORIN_LAUNCHER_FOLDER}/velorin-search")
string(REPLACE "'" "'\\''" VELORIN_SEARCH_SERVICE "${VELORIN_SEARCH_SERVICE}")
configure_file("${VELORIN_LAUNCHER_TEMPLATE}" "${VELORIN_WRITE_FOLDER}/velorin-start" @ONLY)
file(INSTALL "${VELORIN_WRITE_FOLDER}/velorin-start" DESTINATION "${VELORIN_LAUNCHER_FOLDER}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The entry's command is the launcher. A path with a blank or a character reserved in Exec is
# quoted, its \ " ` $ escaped, and each backslash doubled once more as in any string value of the
# entry.
set(VELORIN_COMMAND "${VELORIN_LAUNCHER_FOLDER}/velorin-start")
if(VELORIN_COMMAND MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" VELORIN_COMMAND "${VELORIN_COMMAND}")
  string(REPLACE "\\" "\\\\" VELORIN_COMMAND "${VELORIN_COMMAND}")
  set(VELORIN_COMMAND "\"${VELORIN_COMMAND}\"")
endif()
set(VELORIN_DESKTOP_ENTRY "${VELORIN_WRITE_FOLDER}/${VELORIN_APPLICATION_ID}.desktop")
configure_file("${VELORIN_DESKTOP_TEMPLATE}" "${VELORIN_DESKTOP_ENTRY}" @ONLY)
file(INSTALL "${VELORIN_DESKTOP_ENTRY}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${VELORIN_DATADIR}/applications")

# The session bus's service file starts the desktop's search service through the launcher. The
# bus reads Exec as a desktop entry's string and splits it into words as a shell would, without
# expanding anything: the launcher quoted as in the menu entry.
set(VELORIN_SEARCH_COMMAND "${VELORIN_COMMAND} --search-service")
configure_file("${VELORIN_SEARCH_BUS_TEMPLATE}" "${VELORIN_WRITE_FOLDER}/org.example.velorin.SearchProvider.service" @ONLY)
file(INSTALL "${VELORIN_WRITE_FOLDER}/org.example.velorin.SearchProvider.service"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${VELORIN_DATADIR}/dbus-1/services")
