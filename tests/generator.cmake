# The generate and count subcommands of pimaflo-text, as a teacher runs them.
add_test(NAME generator.commandline
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/generator/commandline_test.sh $<TARGET_FILE:pimaflo-text>)
set_tests_properties(generator.commandline PROPERTIES LABELS "unit;cli")
