// Plain-text log to stderr and to a file (kerbside.log in the state folder). The file keeps about
// the last 1 MB: past that its older half is dropped. Never log secrets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

inline constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Also append every line to this file from now on (empty path: stop); a file past its bound is
// trimmed first.
void setFile(const std::filesystem::path& path);
// Silences stderr (tests that provoke errors on purpose).
void setQuiet(bool quiet);

// Collects the lines logged while it lives; for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void emit(std::string_view level, std::string_view line);
    std::vector<std::string> lines_;
    Capture* previous_;
};

void emit(std::string_view level, std::string_view line);

}  // namespace platform::log
