# Install layout: the game in bin/, its generated data in share/skarnfell/data (the game finds it from bin/ through
# ../share/skarnfell/data), the menu entry, the icons drawn by the asset generator, and the AppStream metadata.
# `cpack -G DEB` from the build folder makes a Debian package of the same files under /usr.
include(GNUInstallDirs)

set(SKARNFELL_APP_ID io.github.skarnfell.Skarnfell)

install(TARGETS skarnfell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SKARNFELL_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skarnfell/data
  PATTERN .assets-stamp EXCLUDE)
# The menu entry names the installed game by its full path, known only at install time (--prefix): a per-user
# ~/.local/bin is often not on the PATH of the session that installed it.
install(CODE "set(SKARNFELL_ENTRY_SOURCE \"${CMAKE_SOURCE_DIR}/packaging/${SKARNFELL_APP_ID}.desktop\")
  set(SKARNFELL_ENTRY_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(SKARNFELL_BIN_DIR \"${CMAKE_INSTALL_BINDIR}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_menu_entry.cmake)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SKARNFELL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# OPTIONAL: a data folder generated before the icons existed installs without them rather than failing.
foreach(size 48 128 256)
  install(FILES ${SKARNFELL_DATA_DIR}/icons/skarnfell-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME skarnfell.png OPTIONAL)
endforeach()

set(CPACK_PACKAGE_NAME skarnfell)
set(CPACK_PACKAGE_VENDOR "Skarnfell developers")
set(CPACK_PACKAGE_CONTACT "Skarnfell developers <skarnfell@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade duel of a small plane against a dragon")
set(CPACK_PACKAGE_DESCRIPTION "Hold the mouse to steer and fire at the dragon's eye, dodge its growing volleys of fire, and chase a place in the ten-best list. The music is played live by a small sequencer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the game links, by their Debian 12 packages (libgl1 brings the GL driver).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libglfw3 (>= 3.3), libgl1, libopenal1, libstb0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
