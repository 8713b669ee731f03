# The long series under random commands: every mode with 50 items, and the call
# depth of 50 against 500 items in the two kinds of series (waiting and scrolling).
add_test(NAME soak.series.all-modes
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/scenario/soak.py
    $<TARGET_FILE:pimaflo-headless> --items 50 --commands 300)
add_test(NAME soak.series.depth
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/scenario/soak.py
    $<TARGET_FILE:pimaflo-headless> --items 50 --compare-depth 500 --commands 1500 --modes 1,0)
set_tests_properties(soak.series.all-modes soak.series.depth PROPERTIES LABELS scenario TIMEOUT 1800)
