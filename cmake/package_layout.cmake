# Read by cpack before it installs anything.
if(NOT CPACK_SKARNFELL_GAMES_LAYOUT)
  message(FATAL_ERROR "this build installs into bin/ and share/skarnfell; make the package in a build of its own: "
    "cmake -B build-pkg -DSKARNFELL_TESTS=OFF -DSKARNFELL_GAMES_LAYOUT=ON (see README.md, Install)")
endif()
