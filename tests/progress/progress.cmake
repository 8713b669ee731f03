# The learners and progress windows under X, through a small driver.
add_executable(record-windows-driver ${CMAKE_CURRENT_LIST_DIR}/e2e/driver.cpp)
target_link_libraries(record-windows-driver PRIVATE pimaflo_progress)
add_test(NAME record.windows
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/windows_e2e.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.windows PROPERTIES LABELS "e2e;record" TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)
