# The learner record: its unit tests link the record library (the unit folder's
# executable is made by the loop in CMakeLists.txt), and the command-line tool's tests.
if(TARGET unit_record)
  target_link_libraries(unit_record PRIVATE pimaflo_record)
endif()

add_test(NAME record.cli COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/record/cli_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.cli PROPERTIES LABELS record TIMEOUT 120)
