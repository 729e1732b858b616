// Log sinks: stderr, an optional file, and the innermost test capture.
#include "platform/core/Log.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

namespace platform::log {
namespace {
struct Sinks {
    std::mutex lock;  // start-up work on worker threads logs too
    std::ofstream file;
    bool quiet = false;
    Capture* capture = nullptr;
};
Sinks& sinks() {
    static Sinks s;
    return s;
}
}  // namespace

// About a screen: a junk input echoed into a message must not flood the terminal or the file.
constexpr std::size_t kMaxLine = 2000;

void emit(std::string_view level, std::string_view whole) {
    Sinks& s = sinks();
    const std::lock_guard hold(s.lock);
    std::string cut;
    if (whole.size() > kMaxLine)
        cut = std::string(whole.substr(0, kMaxLine)) + "... (" + std::to_string(whole.size()) + " characters)";
    const std::string_view line = cut.empty() ? whole : std::string_view(cut);
    if (!s.quiet) std::cerr << level << ": " << line << '\n';
    if (s.file.is_open()) s.file << level << ": " << line << std::endl;
    if (s.capture) s.capture->lines_.emplace_back(line);
}

void info(std::string_view line) { emit("info", line); }
void warning(std::string_view line) { emit("warning", line); }
void error(std::string_view line) { emit("error", line); }

void setFile(const std::filesystem::path& path) {
    Sinks& s = sinks();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void setQuiet(bool quiet) { sinks().quiet = quiet; }

Capture::Capture() : previous_(sinks().capture) { sinks().capture = this; }
Capture::~Capture() { sinks().capture = previous_; }

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

std::size_t Capture::count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace platform::log
