# The generate and count subcommands, checked through a test-only front end until the
# pimaflo-text dispatcher takes them in.
add_executable(pimaflo-text-generator
  ${CMAKE_SOURCE_DIR}/tools/pimaflo-text/generate.cpp
  ${CMAKE_SOURCE_DIR}/tools/pimaflo-text/count.cpp
  ${CMAKE_SOURCE_DIR}/tools/pimaflo-text/selectionargs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/generator/textmain.cpp)
target_include_directories(pimaflo-text-generator PRIVATE ${CMAKE_SOURCE_DIR}/tools/pimaflo-text)
target_link_libraries(pimaflo-text-generator PRIVATE pimaflo_analysis)

add_test(NAME generator.commandline
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/generator/commandline_test.sh
          $<TARGET_FILE:pimaflo-text-generator>)
set_tests_properties(generator.commandline PROPERTIES LABELS "unit;cli")
