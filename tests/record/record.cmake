# The learner record: its unit tests link the record library, and the command-line
# tool's tests.
target_link_libraries(unit_record PRIVATE pimaflo_record)

add_test(NAME record.cli COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/cli_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.cli PROPERTIES LABELS record TIMEOUT 120)
add_test(NAME record.practice COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/practice_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.practice PROPERTIES LABELS record TIMEOUT 120)
# The record as the program writes it on the headless driver, read back by the tool.
add_test(NAME record.driver COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/driver_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.driver PROPERTIES LABELS record TIMEOUT 180)
# A million rows through a sanitizer build take a few minutes: started first.
add_test(NAME record.import-limits COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/import_limits_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.import-limits PROPERTIES LABELS record TIMEOUT 900 COST 500)
# Who can read the record, its exports and charts, under the usual umask.
add_test(NAME record.private COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/private_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.private PROPERTIES LABELS record TIMEOUT 180)
# A record damaged inside, and one in a folder that cannot be written.
add_test(NAME record.damage COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/damage_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.damage PROPERTIES LABELS record TIMEOUT 180)
# Another program holding the record through a series: nothing dropped, the journal merged once.
add_test(NAME record.busy COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/busy_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.busy PROPERTIES LABELS record TIMEOUT 180 SKIP_RETURN_CODE 77)
# The bilan as a PDF, read back with poppler's tools.
add_test(NAME record.bilan COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/bilan_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(record.bilan PROPERTIES LABELS record TIMEOUT 180 SKIP_RETURN_CODE 77)
