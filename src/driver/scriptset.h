// Settings changed directly by the headless driver's `set` command, for tests.
#pragma once
#include <string>

bool scriptSetValue(const std::string& name, const std::string& value);
