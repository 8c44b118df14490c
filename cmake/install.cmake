# Install layout: the game in SKARNFELL_INSTALL_BINDIR and its generated data in SKARNFELL_INSTALL_DATADIR/data
# (bin/ and share/skarnfell, or games/ and share/games/skarnfell with SKARNFELL_GAMES_LAYOUT), the manual page, the
# menu entry, the icons drawn by the asset generator, the AppStream metadata, the copyright file and the changelog.
# Every file goes through an install rule, so install_manifest.txt lists them all.
# `cpack -G DEB` in a build configured with SKARNFELL_GAMES_LAYOUT makes the Debian package of the same files.
include(GNUInstallDirs)

set(SKARNFELL_APP_ID io.github.skarnfell.Skarnfell)
set(SKARNFELL_RELEASE_DATE 2026-12-12)
# A role address under the project's own reverse-domain name (the app id).
set(SKARNFELL_MAINTAINER "Skarnfell developers <skarnfell@skarnfell.github.io>")
set(SKARNFELL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/skarnfell)

install(TARGETS skarnfell RUNTIME DESTINATION ${SKARNFELL_INSTALL_BINDIR})
install(DIRECTORY ${SKARNFELL_DATA_DIR}/ DESTINATION ${SKARNFELL_INSTALL_DATADIR}/data
  PATTERN .assets-stamp EXCLUDE)
install(FILES ${SKARNFELL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The menu entry names the installed game by its full path, known only at install time (--prefix): a per-user
# ~/.local/bin is often not on the PATH of the session that installed it. The entry is installed as it is, then
# its Exec line is set in the installed copy.
set(entry ${SKARNFELL_APP_ID}.desktop)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(CODE "set(SKARNFELL_ENTRY \"${CMAKE_INSTALL_DATADIR}/applications/${entry}\")
  set(SKARNFELL_BIN_DIR \"${SKARNFELL_INSTALL_BINDIR}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_menu_entry.cmake)

configure_file(${CMAKE_SOURCE_DIR}/packaging/${SKARNFELL_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${SKARNFELL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKARNFELL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# OPTIONAL: a data folder generated before the icons existed installs without them rather than failing.
foreach(size 48 128 256)
  install(FILES ${SKARNFELL_DATA_DIR}/icons/skarnfell-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME skarnfell.png OPTIONAL)
endforeach()

# The changelog in Debian's form for a package without a Debian revision, one entry for this version.
execute_process(COMMAND date -u -R -d "${SKARNFELL_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE SKARNFELL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
# Built with the game, so that building the game alone is enough for an install.
add_dependencies(skarnfell changelog)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${SKARNFELL_DOC_DIR})

set(CPACK_PACKAGE_NAME skarnfell)
set(CPACK_PACKAGE_VENDOR "Skarnfell developers")
set(CPACK_PACKAGE_CONTACT "${SKARNFELL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade duel of a small plane against a dragon")
set(CPACK_PACKAGE_DESCRIPTION "Hold the mouse to steer and fire at the dragon's eye, dodge its growing
volleys of fire, and chase a place in the ten-best list. The music is played
live by a small sequencer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the packages of the libraries the game links. GLFW loads libGL itself, and its package
# depends on libgl1, which brings the GL driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The package is made in a build of its own, configured for the games layout: cpack in a per-user build would
# package the wrong layout and write its /usr paths over that build's install_manifest.txt.
set(CPACK_SKARNFELL_GAMES_LAYOUT ${SKARNFELL_GAMES_LAYOUT})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_layout.cmake)
include(CPack)
