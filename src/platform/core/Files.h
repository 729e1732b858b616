// Naming, placing and writing the files the game writes for itself or on request (settings,
// caches, screenshots, a damaged save moved aside): never over an existing file by accident,
// never through a link someone placed, and never into a directory nobody asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Empty when `file` ends in `extension` (any case) and its directory exists; otherwise why it
// cannot be used, as a person would read it.
std::string unusableNewFile(const std::filesystem::path& file, std::string_view extension);

// `stem` + `extension` if no such file exists, else `stem`-2 + `extension`, `stem`-3, ...
std::filesystem::path unusedPath(const std::filesystem::path& stem, const std::string& extension);

// Whether a written file must survive a power cut too (a kill it always survives).
enum class Flush { ToDisk, Lazily };

// Writes `bytes` into a new file of a unique name beside `target` (created exclusively, never
// through a link), flushes it to the disk when asked and renames it over `target`. A reader sees
// the old file or the new one whole; a link at `target` is replaced by the file, never followed.
// Empty on success, else why not (nothing is left behind).
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                Flush flush = Flush::ToDisk);
std::string writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                                Flush flush = Flush::ToDisk);

}  // namespace platform
