// Word-list and report values by name, for the headless driver's `print` command.
#pragma once
#include <string>

bool inspectListValue(const std::string& name, std::string& value);
