# The learner record: its unit tests link the record library (the unit folder's
# executable is made by the loop in CMakeLists.txt), and the command-line tool's tests.
if(TARGET unit_record)
  target_link_libraries(unit_record PRIVATE pimaflo_record)
endif()

add_test(NAME record.cli COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/record/cli_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.cli PROPERTIES LABELS record TIMEOUT 120)
add_test(NAME record.practice COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/record/practice_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.practice PROPERTIES LABELS record TIMEOUT 120)
add_test(NAME record.driver COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/record/driver_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.driver PROPERTIES LABELS record TIMEOUT 180)

# The learners and progress windows under X, through a small driver.
add_executable(record-windows-driver ${CMAKE_CURRENT_LIST_DIR}/e2e/record/driver.cpp)
target_link_libraries(record-windows-driver PRIVATE pimaflo_progress)
add_test(NAME record.windows
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/record/windows_e2e.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.windows PROPERTIES LABELS "e2e;record" TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)
# The real program under X: plate, learners window, a series, the progress window, kill -9.
add_test(NAME record.program
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/record/program_e2e.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.program PROPERTIES LABELS "e2e;record" TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)
