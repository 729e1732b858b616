// Naming and placing the files the game writes on request (screenshots, a damaged save moved
// aside): never over an existing file, and never into a directory nobody asked for.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Empty when the directory `file` goes into exists; otherwise the message that says it does not.
std::string missingDirectoryOf(const std::filesystem::path& file);

// `stem` + `extension` if no such file exists, else `stem`-2 + `extension`, `stem`-3, ...
std::filesystem::path unusedPath(const std::filesystem::path& stem, const std::string& extension);

}  // namespace platform
