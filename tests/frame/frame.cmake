# End-to-end tests of start-up, full screen, the grid and the corner icons: the real
# program under X, one at a time (they share a display).
file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/e2e/*.sh)
foreach(script ${E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name} COMMAND bash ${script} ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e RESOURCE_LOCK xdisplay
    TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()
