# The preferences editor: its file format against the program's reader (unit_prefs),
# and the real window driven under Xvfb.
if(TARGET unit_prefs)
  target_link_libraries(unit_prefs PRIVATE pimaflo_prefs_file)
endif()
