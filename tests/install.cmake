# The installed program: `cmake --install` into a temporary prefix, then the
# installed executables run from there and the desktop files are checked.
add_test(NAME install.tree
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install/install_test.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR} ${CMAKE_INSTALL_MANDIR})
set_tests_properties(install.tree PROPERTIES LABELS install TIMEOUT 300)
