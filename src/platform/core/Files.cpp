// File naming and writing helpers.
#include "platform/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace platform {
namespace {

std::string lowerCase(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Opens a file of a name nobody has, beside `target`; -1 (errno set) when none can be made.
int createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
    // One generator per thread, so concurrent writers share no state and need no lock.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
        temporary = target;
        temporary += suffix;
        // O_EXCL makes a taken name fail with EEXIST, even if it is a dangling link; only that
        // error earns another random name.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part of the bytes, so the loop drops what was taken and offers the
        // rest.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Empty when the directory `file` goes into exists; otherwise the message that says it does not.
std::string missingDirectoryOf(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path();
    std::error_code ec;
    // A bare file name has no parent and means the current directory, so it passes.
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return {};
    return "the directory " + dir.string() + " does not exist";
}

}  // namespace

std::string unusableNewFile(const std::filesystem::path& file, std::string_view extension) {
    const std::string name = file.filename().string();
    // The length test comes first so the subtraction cannot wrap; it also refuses a name that is
    // only the extension. Only the name is lowered, so `extension` must be passed in lower case.
    if (name.size() <= extension.size() || lowerCase(name.substr(name.size() - extension.size())) != extension)
        return "the file name must end in " + std::string(extension);
    return missingDirectoryOf(file);
}

std::filesystem::path unusedPath(const std::filesystem::path& stem, const std::string& extension) {
    std::error_code ec;
    std::filesystem::path candidate = stem.string() + extension;
    // symlink_status does not follow links, so a dangling link counts as taken too. With shot.png
    // and shot-2.png present, n reaches 3 and shot-3.png is returned.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
        candidate = stem.string() + "-" + std::to_string(n) + extension;
    return candidate;
}

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, Flush flush) {
    std::filesystem::path temporary;
    const int fd = createTemporaryBeside(target, temporary);
    if (fd < 0) return "cannot create a file beside " + target.string() + ": " + std::strerror(errno);
    // The flush comes before the rename, so the target's name never moves to data that has not
    // reached the disk.
    const bool written = writeAll(fd, bytes) && (flush == Flush::Lazily || ::fsync(fd) == 0);
    // Saved now because close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    // Both names share a directory, so rename can swap the file in one step.
    if (written && closed && ::rename(temporary.c_str(), target.c_str()) == 0) return {};
    // Copied into a string before unlink can change errno.
    const std::string why = !written ? std::strerror(writeError) : std::strerror(errno);
    ::unlink(temporary.c_str());
    return "cannot write " + target.string() + ": " + why;
}

std::string writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                                Flush flush) {
    return writeFileAtomically(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               flush);
}

}  // namespace platform
