# Run by `cmake --install` (and cpack): writes the menu entry with Exec set to the installed game's full path.
set(bin "${CMAKE_INSTALL_PREFIX}/${SKARNFELL_BIN_DIR}/skarnfell")
# A path the Exec key would need quoting for: rely on PATH instead.
if(bin MATCHES "[ \"\\$`']")
  set(bin skarnfell)
endif()
file(READ "${SKARNFELL_ENTRY_SOURCE}" entry)
string(REPLACE "Exec=skarnfell" "Exec=${bin}" entry "${entry}")
get_filename_component(name "${SKARNFELL_ENTRY_SOURCE}" NAME)
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${SKARNFELL_ENTRY_DIR}/${name}")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
