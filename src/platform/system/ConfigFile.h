// Read-only access to the game's configuration file (config/kerbside.json): identifiers and
// addresses that must not live in the code. Never holds secrets in the log.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The string stored under `key` at the top level of the JSON file, or "" when the file, the key
// or a string value is missing. A file that does not parse is logged once per call.
std::string readConfigString(const std::filesystem::path& file, std::string_view key);

}  // namespace platform
