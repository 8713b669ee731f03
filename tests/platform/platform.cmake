# The headless driver reads sound lengths from headers; its test checks them
# against what the mixer itself decodes.
target_link_libraries(unit_platform PRIVATE PkgConfig::SDL_MIXER)

# The raised priority of the real platform, built alone: it needs no window.
add_executable(unit_priority ${CMAKE_CURRENT_LIST_DIR}/priority/priority_test.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/real_priority.cpp)
target_link_libraries(unit_priority PRIVATE PkgConfig::SDL GTest::gtest_main)
target_include_directories(unit_priority PRIVATE ${CMAKE_SOURCE_DIR}/src)
gtest_discover_tests(unit_priority TEST_PREFIX "priority." DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

# The cadence of presents without vertical sync, alone as well.
add_executable(unit_pacing ${CMAKE_CURRENT_LIST_DIR}/priority/pacing_test.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/real_pacing.cpp)
target_link_libraries(unit_pacing PRIVATE GTest::gtest_main)
target_include_directories(unit_pacing PRIVATE ${CMAKE_SOURCE_DIR}/src)
gtest_discover_tests(unit_pacing TEST_PREFIX "pacing." DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

# Bad scripts, which the headless driver refuses with a message and status 2.
pimaflo_case_table(${CMAKE_CURRENT_LIST_DIR}/reliability/bad_script.py reliability.script.)
