# The reading aids measured on the driver's shots: spacing, syllable colours, fonts.
add_test(NAME scenario.aids.board-shots
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/scenario/board_shots.py $<TARGET_FILE:pimaflo-headless>)
set_tests_properties(scenario.aids.board-shots PROPERTIES LABELS scenario TIMEOUT 900)
