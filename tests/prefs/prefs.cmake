# The preferences editor: its file format against the program's reader (unit_prefs),
# and the real window driven under Xvfb.
target_link_libraries(unit_prefs PRIVATE pimaflo_prefs_file)

add_test(NAME prefs.window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/window_e2e.sh $<TARGET_FILE:pimaflo-preferences>)
# Status 77: no Xvfb or xdotool on this machine.
set_tests_properties(prefs.window PROPERTIES LABELS e2e TIMEOUT 180 SKIP_RETURN_CODE 77)
