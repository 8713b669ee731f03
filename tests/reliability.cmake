# Bad inputs: the whole headless program on damaged preferences, assets, word
# lists and save paths, one test a case (tests/reliability/bad_input.py); bad
# scripts, which the headless driver refuses with a message and status 2
# (tests/reliability/bad_script.py, tests reliability.script.*).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(table bad_input bad_script)
  set(TABLE ${CMAKE_CURRENT_LIST_DIR}/reliability/${table}.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TABLE})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${TABLE} --list
    OUTPUT_VARIABLE CASES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" CASES "${CASES}")
  set(PREFIX reliability.)
  if(table STREQUAL bad_script)
    set(PREFIX reliability.script.)
  endif()
  foreach(case ${CASES})
    add_test(NAME ${PREFIX}${case} COMMAND ${Python3_EXECUTABLE} ${TABLE} $<TARGET_FILE:pimaflo-headless> ${case})
    set_tests_properties(${PREFIX}${case} PROPERTIES LABELS reliability TIMEOUT 300 SKIP_RETURN_CODE 77)
  endforeach()
endforeach()
