// State values by name, for the headless driver's `print` command.
#pragma once
#include <string>

bool inspectValue(const std::string& name, std::string& value);
