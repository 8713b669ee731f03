# Bad inputs: the whole headless program on damaged preferences, assets, word
# lists and save paths, one test a case (tests/reliability/bad_input.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(BAD_INPUT ${CMAKE_CURRENT_LIST_DIR}/reliability/bad_input.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BAD_INPUT})
execute_process(COMMAND ${Python3_EXECUTABLE} ${BAD_INPUT} --list
  OUTPUT_VARIABLE BAD_INPUT_CASES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" BAD_INPUT_CASES "${BAD_INPUT_CASES}")
foreach(case ${BAD_INPUT_CASES})
  add_test(NAME reliability.${case}
    COMMAND ${Python3_EXECUTABLE} ${BAD_INPUT} $<TARGET_FILE:pimaflo-headless> ${case})
  set_tests_properties(reliability.${case} PROPERTIES LABELS reliability TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()

# Bad scripts: the headless driver refuses them with a message and status 2
# (tests/reliability/bad_script.py), one test a case.
set(BAD_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/reliability/bad_script.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BAD_SCRIPT})
execute_process(COMMAND ${Python3_EXECUTABLE} ${BAD_SCRIPT} --list
  OUTPUT_VARIABLE BAD_SCRIPT_CASES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" BAD_SCRIPT_CASES "${BAD_SCRIPT_CASES}")
foreach(case ${BAD_SCRIPT_CASES})
  add_test(NAME reliability.script.${case}
    COMMAND ${Python3_EXECUTABLE} ${BAD_SCRIPT} $<TARGET_FILE:pimaflo-headless> ${case})
  set_tests_properties(reliability.script.${case} PROPERTIES LABELS reliability TIMEOUT 180)
endforeach()
