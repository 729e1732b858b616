// Command-line parsing with clear messages for every mistake.
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cstdlib>

#include "platform/core/Files.h"
#include "platform/render/GraphicsQuality.h"

namespace platform {
namespace {

bool parseLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

std::string usage() {
    return "usage: kerbside [options]\n"
           "  --data-dir DIR       where saves, the log and screenshots live\n"
           "  --headless           run without a window or sound\n"
           "  --scene NAME         start in the named scene\n"
           "  --level N            start in level N (1-30)\n"
           "  --autopilot          let the autopilot drive (--level N, or --all for 1-30)\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot FILE    save a PNG of the last frame\n"
           "  --script FILE        run an automation script\n"
           "  --size WxH           window size for this run (default: as last left, or 1280x720)\n"
           "  --graphics NAME      auto, high, medium, low or lowest for this run\n"
           "  --mute               no sound\n"
           "  --help               this text\n"
           "environment:\n"
           "  KERBSIDE_DATA=DIR    read the levels and configuration from DIR (default: ../share/kerbside\n"
           "                       beside the executable)\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // An empty value ("") is a mistake too: it would silently mean the default.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--all") {
            o.allLevels = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a directory");
            o.dataDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--level") {
            long n = 0;
            if (!value(v) || !parseLong(v, n) || n < 1 || n > 30) return fail("--level needs a number from 1 to 30");
            o.level = int(n);
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v) || !parseLong(v, n) || n < 0) return fail("--frames needs a whole number of frames");
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--script") {
            if (!value(v)) return fail("--script needs a file name");
            o.script = v;
        } else if (a == "--graphics") {
            if (!value(v) || !GraphicsQuality::isChoice(v))
                return fail("--graphics needs auto, high, medium, low or lowest");
            o.graphics = v;
        } else if (a == "--size") {
            long w = 0, h = 0;
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !parseLong(v.substr(0, x), w) || !parseLong(v.substr(x + 1), h) ||
                w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide)
                return fail("--size needs WIDTHxHEIGHT, for example 1280x720");
            o.width = int(w);
            o.height = int(h);
            o.sizeGiven = true;
        } else {
            constexpr std::size_t kShown = 60;  // a pasted blob must not fill the terminal
            return fail("unknown option '" + (a.size() > kShown ? a.substr(0, kShown) + "..." : a) + "'");
        }
    }
    if (!o.scene.empty() && o.level) return fail("--scene and --level cannot be used together");
    if (o.allLevels && !o.autopilot) return fail("--all goes with --autopilot");
    if (o.autopilot && !o.level && !o.allLevels) return fail("--autopilot needs --level N or --all");
    if (const std::string unusable = unusableNewFile(o.screenshot, ".png"); !o.screenshot.empty() && !unusable.empty())
        return fail("--screenshot: " + unusable);
    return result;
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "kerbside";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kerbside";
    return std::filesystem::current_path() / "kerbside-data";
}

}  // namespace platform
