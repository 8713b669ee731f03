# The preferences editor: its file format against the program's reader (unit_prefs),
# and the real window driven under Xvfb.
if(TARGET unit_prefs)
  target_link_libraries(unit_prefs PRIVATE pimaflo_prefs_file)
endif()

add_test(NAME prefs.window
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/prefs/window_e2e.sh $<TARGET_FILE:pimaflo-preferences>)
# Status 77: no Xvfb or xdotool on this machine.
set_tests_properties(prefs.window PROPERTIES LABELS e2e TIMEOUT 180 SKIP_RETURN_CODE 77)
