# The school server against a real PostgreSQL started by the test (initdb, pg_ctl, a
# Unix socket), through a small school machine that writes and sends series.
target_link_libraries(unit_server PRIVATE pimaflo_server)

add_executable(server-machine ${CMAKE_CURRENT_LIST_DIR}/school/machine.cpp ${CMAKE_SOURCE_DIR}/src/platform/system.cpp)
target_include_directories(server-machine PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(server-machine PRIVATE pimaflo_server pimaflo_school_client)
add_test(NAME server.school COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/school/school_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.school PROPERTIES LABELS server TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME server.schools COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/school/schools_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.schools PROPERTIES LABELS server TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME server.messages COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/school/messages_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.messages PROPERTIES LABELS server TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME server.program COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/school/program_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.program PROPERTIES LABELS server TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME server.move COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/school/move_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.move PROPERTIES LABELS server TIMEOUT 300 SKIP_RETURN_CODE 77)

# The learners window of the real program listing learners made on other machines.
add_test(NAME server.learners-window
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/learners_window_e2e.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.learners-window PROPERTIES LABELS "server;e2e" TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)

# The program without libpq, responsive through a server lock, quitting safely during a
# connection, and leaving nothing of a pupil under /tmp after SIGKILL.
add_test(NAME server.process COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/process_e2e.sh ${CMAKE_BINARY_DIR})
set_tests_properties(server.process PROPERTIES LABELS "server;e2e" TIMEOUT 400 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)
