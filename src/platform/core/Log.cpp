// Log sinks: stderr, an optional file, and the innermost test capture.
#include "platform/core/Log.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>

namespace platform::log {
namespace {
struct Sinks {
    std::mutex lock;  // start-up work on worker threads logs too
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;  // the file's size as we last knew it
    bool quiet = false;
    Capture* capture = nullptr;
};
Sinks& sinks() {
    static Sinks s;
    return s;
}

// The log keeps the latest runs: past kMaxFileBytes its older half goes, cut at a line's start.
void trim(Sinks& s) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(s.path, ec);
    s.fileBytes = ec ? 0 : size;
    if (ec || size <= kMaxFileBytes) return;
    std::string tail;
    {
        std::ifstream in(s.path, std::ios::binary);
        in.seekg(std::streamoff(size - kMaxFileBytes / 2));
        tail.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto lineStart = tail.find('\n');
    tail.erase(0, lineStart == std::string::npos ? tail.size() : lineStart + 1);
    std::ofstream out(s.path, std::ios::binary | std::ios::trunc);
    out << tail;
    s.fileBytes = tail.size();
}

void openFile(Sinks& s) {
    trim(s);
    s.file.open(s.path, std::ios::app);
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
    if (s.file.is_open()) {
        s.file << level << ": " << line << std::endl;
        s.fileBytes += level.size() + line.size() + 3;
        if (s.fileBytes > kMaxFileBytes) {
            s.file.close();
            openFile(s);
        }
    }
    if (s.capture) s.capture->lines_.emplace_back(line);
}

void info(std::string_view line) { emit("info", line); }
void warning(std::string_view line) { emit("warning", line); }
void error(std::string_view line) { emit("error", line); }

void setFile(const std::filesystem::path& path) {
    Sinks& s = sinks();
    const std::lock_guard hold(s.lock);
    if (s.file.is_open()) s.file.close();
    s.path = path;
    if (!path.empty()) openFile(s);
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
