# The whole program as it ships and as it meets bad inputs.

# The installed program: `cmake --install` into a temporary prefix, then the
# installed executables run from there and the desktop files are checked.
add_test(NAME install.tree
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install/install_test.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR} ${CMAKE_INSTALL_MANDIR} ${PIMAFLO_APP_ID})
set_tests_properties(install.tree PROPERTIES LABELS install TIMEOUT 300)

# The Debian package made from this build folder, extracted and run; skipped
# (status 77) where dpkg-deb is missing.
add_test(NAME install.package
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install/package_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(install.package PROPERTIES LABELS install TIMEOUT 600 SKIP_RETURN_CODE 77)

# Bad inputs: the whole headless program on damaged preferences, assets, word
# lists and save paths, one test a case.
pimaflo_case_table(${CMAKE_CURRENT_LIST_DIR}/reliability/bad_input.py reliability.)
