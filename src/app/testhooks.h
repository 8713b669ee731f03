// TEMPORARY: the headless script's `call` command, until the keys and the series reach the native windows.
#pragma once
#include <string>

bool callTestHook(const std::string& name, const std::string& args);
