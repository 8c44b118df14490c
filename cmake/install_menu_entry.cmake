# Run by `cmake --install` (and cpack) after the menu entry is installed: sets its Exec line to the installed game's
# full path.
set(bin "${CMAKE_INSTALL_PREFIX}/${SKARNFELL_BIN_DIR}/skarnfell")
# A path the Exec key would need quoting for: rely on PATH instead.
if(bin MATCHES "[ \"\\$`']")
  set(bin skarnfell)
endif()
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${SKARNFELL_ENTRY}")
file(READ "${entry}" text)
string(REPLACE "Exec=skarnfell" "Exec=${bin}" text "${text}")
file(WRITE "${entry}" "${text}")
