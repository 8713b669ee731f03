# Headless scenarios: every tests/scenario/<area>/*.pfs script runs on the virtual
# clock and checks its printed lines and pixel probes (tests/scenario/run.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE SCENARIOS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scenario/*.pfs)
foreach(script ${SCENARIOS})
  file(RELATIVE_PATH name ${CMAKE_CURRENT_LIST_DIR}/scenario ${script})
  string(REGEX REPLACE "\\.pfs$" "" name "${name}")
  string(REPLACE "/" "." name "${name}")
  add_test(NAME scenario.${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/scenario/run.py
      $<TARGET_FILE:pimaflo-headless> ${script})
  set_tests_properties(scenario.${name} PROPERTIES LABELS scenario TIMEOUT 600)
endforeach()
