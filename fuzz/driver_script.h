// Turns fuzzer bytes into a headless driver script: a whole run of keys, clicks, waits, dialogs and windows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// `home` stands for the run's fresh home folder in the paths the script names.
// The script's first line chooses a preferences file among those the run prepares.
std::string driverScriptFromBytes(const uint8_t* data, size_t size, const std::string& home);

// The preferences files the run prepares, as `prefs` lines name them: index 0..count-1.
constexpr int driverPreferenceVariants = 6;
std::string driverPreferencesText(int variant);
