# The raised priority of the real platform, built alone: it needs no window.
add_executable(unit_priority ${CMAKE_CURRENT_LIST_DIR}/priority/priority_test.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/real_priority.cpp)
target_link_libraries(unit_priority PRIVATE PkgConfig::SDL GTest::gtest_main)
target_include_directories(unit_priority PRIVATE ${CMAKE_SOURCE_DIR}/src)
gtest_discover_tests(unit_priority TEST_PREFIX "priority." DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
