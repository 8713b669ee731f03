// Between the headless script runner (headless.cpp) and its virtual native windows (headless_gui.cpp).
#pragma once
#include <string>

// headless.cpp: runs the next script command while a native window or dialog
// is open (a pending wait lets its time pass at once); the script's end ends the program.
void runNextWindowCommand();

// headless_gui.cpp: the script's `gui ...` and `dialog ...` commands, and the
// texts of `print window` and `print clipboard`.
void guiCommand(const std::string& rest, int line);
void dialogCommand(const std::string& rest);
std::string windowPrintout();
std::string clipboardPrintout();
