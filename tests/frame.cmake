# Scenario tests of the application frame: headless scripts with expected output,
# and the end-to-end test of grid clicks on the real program under Xvfb.
set(SCENARIO_RUNNER ${CMAKE_CURRENT_SOURCE_DIR}/scenario/run-scenario.sh)
file(GLOB FRAME_SCENARIOS ${CMAKE_CURRENT_SOURCE_DIR}/scenario/frame/*.script)
foreach(script ${FRAME_SCENARIOS})
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(folder ${script} DIRECTORY)
  set(check)
  if(EXISTS ${folder}/${name}.check)
    set(check bash ${folder}/${name}.check ${CMAKE_CURRENT_SOURCE_DIR}/scenario/pixel.sh)
  endif()
  add_test(NAME frame.scenario.${name}
    COMMAND bash ${SCENARIO_RUNNER} $<TARGET_FILE:pimaflo-headless> ${script} ${folder}/${name}.expected ${check})
  set_tests_properties(frame.scenario.${name} PROPERTIES LABELS scenario TIMEOUT 300)
endforeach()

add_test(NAME frame.e2e.grid-clicks
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/grid-clicks.sh $<TARGET_FILE:pimaflo>)
set_tests_properties(frame.e2e.grid-clicks PROPERTIES LABELS e2e TIMEOUT 120 RUN_SERIAL TRUE)
