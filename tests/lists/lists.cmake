# The native windows: the real GTK windows driven under Xvfb by xdotool, through a
# small driver program that opens each window over a real graphics window.
add_executable(windows-driver ${CMAKE_CURRENT_LIST_DIR}/e2e/driver.cpp)
target_link_libraries(windows-driver PRIVATE pimaflo_core pimaflo_platform_sdl)

add_test(NAME windows.gtk
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/windows_e2e.sh $<TARGET_FILE:windows-driver>)
# Status 77: no Xvfb, xdotool or xclip on this machine.
set_tests_properties(windows.gtk PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)

# The same windows opened by the program's own keys and panels.
add_test(NAME windows.program
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/program_e2e.sh ${CMAKE_BINARY_DIR})
set_tests_properties(windows.program PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
  RESOURCE_LOCK xdisplay)
