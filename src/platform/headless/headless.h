// What only the headless driver adds to the platform: the script it runs.
#pragma once
#include <string>

// Reads the script; `prefs` lines take effect at once. False when unreadable.
bool headlessLoadScript(const std::string& path);

// TEMPORARY, until the keys reach the native windows: `call NAME ARGS` runs a
// function of the program registered by the driver; false for an unknown name.
using ScriptCallHandler = bool (*)(const std::string& name, const std::string& args);
void setScriptCallHandler(ScriptCallHandler handler);
