# The school server against a real PostgreSQL started by the test (initdb, pg_ctl, a Unix socket).
add_executable(server-machine ${CMAKE_CURRENT_LIST_DIR}/server/machine.cpp ${CMAKE_SOURCE_DIR}/src/platform/system.cpp)
target_include_directories(server-machine PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(server-machine PRIVATE pimaflo_server)
add_test(NAME server.school COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/server/school_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.school PROPERTIES LABELS server TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME server.program COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/server/program_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.program PROPERTIES LABELS server TIMEOUT 300 SKIP_RETURN_CODE 77)
if(TARGET unit_server)
  target_link_libraries(unit_server PRIVATE pimaflo_server)
endif()
add_test(NAME server.learners-window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/server/learners_window_e2e.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.learners-window PROPERTIES LABELS "server;e2e" TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)
add_test(NAME server.move COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/server/move_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.move PROPERTIES LABELS server TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME server.without-libpq COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/server/nolibpq_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.without-libpq PROPERTIES LABELS server TIMEOUT 60)
