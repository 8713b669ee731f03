# The real program under X: plate, learners window, a series, the progress window, kill -9.
add_test(NAME record.program
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/program_e2e.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.program PROPERTIES LABELS "e2e;record" TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)
