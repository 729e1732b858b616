// File naming helpers.
#include "platform/core/Files.h"

namespace platform {

// Checks or picks target paths without creating anything: one function reports a missing parent
// directory, the other counts up to a free name. A bare file name has no parent path and passes.
std::string missingDirectoryOf(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path();
    std::error_code ec;
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return {};
    return "the directory " + dir.string() + " does not exist";
}

std::filesystem::path unusedPath(const std::filesystem::path& stem, const std::string& extension) {
    std::error_code ec;
    std::filesystem::path candidate = stem.string() + extension;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
        candidate = stem.string() + "-" + std::to_string(n) + extension;
    return candidate;
}

}  // namespace platform
