# The long series under random commands. Every mode in both looks with 500 items
# and 1,250 commands each (20,000 in all), the report and the list editor among
# them, resident memory required flat; and the call depth of 50 against 500 items
# in the two kinds of series (waiting and scrolling).
foreach(variant plain decorated)
  foreach(mode 0 1 2 3 4 5 6 7)
    add_test(NAME soak.${variant}.mode${mode}
      COMMAND ${Python3_EXECUTABLE} ${PIMAFLO_TEST_LIB}/soak.py
        $<TARGET_FILE:pimaflo-headless> --items 500 --commands 1250 --longest-wait 200
        --modes ${mode} --variants ${variant} --windows --memory)
    set_tests_properties(soak.${variant}.mode${mode} PROPERTIES LABELS "scenario;soak" TIMEOUT 1800)
  endforeach()
endforeach()
add_test(NAME soak.series.depth
  COMMAND ${Python3_EXECUTABLE} ${PIMAFLO_TEST_LIB}/soak.py
    $<TARGET_FILE:pimaflo-headless> --items 50 --compare-depth 500 --commands 1500 --modes 1,0
    --variants plain,decorated)
set_tests_properties(soak.series.depth PROPERTIES LABELS "scenario;soak" TIMEOUT 1800 COST 1000)
