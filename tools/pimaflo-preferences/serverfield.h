// The school server's address beside the preferences: one line in suivi-serveur.txt, never a password.
#pragma once
#include <string>

// The address file beside the preferences file at `preferencesPath`.
std::string serverAddressPath(const std::string& preferencesPath);
// Its one line, or "" when there is none.
std::string loadServerAddress(const std::string& file);
// Checks `address` as the program will read it; "" when it can be saved, else why
// not, in French (an address holding a password is refused, never shown).
std::string serverAddressProblem(const std::string& address);
// Writes the address on one line, or removes the file for an empty address.
bool saveServerAddress(const std::string& file, const std::string& address, std::string& error);
