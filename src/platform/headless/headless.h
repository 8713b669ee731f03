// What only the headless driver adds to the platform: the script it runs.
#pragma once
#include <string>

// Reads the script; `prefs` lines take effect at once. False when unreadable.
bool headlessLoadScript(const std::string& path);

