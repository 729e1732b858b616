// Command-line parsing with clear messages for every mistake.
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/app/BuildInfo.h"
#include "platform/core/Files.h"
#include "platform/core/Numbers.h"
#include "platform/render/GraphicsQuality.h"

namespace platform {
namespace {

// Turns the arguments into Options, or into a message for the first mistake met.
// parseCommandLine() walks the list once, and each option's branch fetches and checks its own
// value; rules that tie options together wait until the loop is over, so the order of the
// arguments does not matter to them. Numbers must fill their whole text: parseWhole() takes "30"
// but refuses "30x", " 30", an empty string and a value too large for its type. After an error the
// options still hold what was parsed before it, so `error` has to be looked at first.
template <typename Whole>
bool parseWhole(const std::string& text, Whole& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

// The ranges and defaults are typed out here and again in the parser's messages, so a changed
// limit has to be changed in each place.
std::string usage() {
    return "usage: kerbside [options]   (--option VALUE or --option=VALUE)\n"
           "  --data-dir DIR       keep saves, settings, the cache, the log and screenshots in DIR\n"
           "  --headless           run without a window or sound\n"
           "  --scene NAME         start in the named scene\n"
           "  --level N            start in level N (1-30)\n"
           "  --autopilot          let the autopilot drive (--level N, or --all for 1-30)\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot FILE    save a PNG of the last frame\n"
           "  --script FILE        run an automation script\n"
           "  --jitter SECONDS     move each key command of the script by a random amount within\n"
           "                       +-SECONDS, as a person's timing would (0-10)\n"
           "  --seed N             which random draw --jitter uses (default 1)\n"
           "  --size WxH           window size for this run (default: as last left, or 1280x720)\n"
           "  --graphics NAME      auto, high, medium, low or lowest for this run\n"
           "  --fullscreen         open full screen this time\n"
           "  --windowed           open in a window this time\n"
           "  --mute               no sound\n"
           "  --version            the game's version\n"
           "  --help               this text\n"
           "environment:\n"
           "  KERBSIDE_DATA=DIR    read the levels and configuration from DIR (default:\n"
           "                       ../share/games/kerbside beside the executable)\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    Options& o = result.options;
    // Hands back a copy of the result, so a branch can report and leave in one statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    // The options have defaults, so their values cannot tell whether they were given: `--seed 1`
    // looks the same as no seed at all.
    bool jitterGiven = false, seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        // --option=VALUE is --option VALUE.
        std::optional<std::string> attached;
        // Only arguments that begin with "--" are split, and at the first '=', so
        // `--data-dir=/a=b` yields the value "/a=b". From here on `a` is the bare option name.
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached = a.substr(eq + 1);
            a.resize(eq);
        }
        bool tookValue = false;
        // Fetches the current option's value, from after the '=' or from the next argument. A
        // separate value may not begin with "--", so `--scene --mute` counts as a missing name,
        // but an attached one may. A single dash passes, which leaves `--level -1` to the range
        // check.
        auto value = [&](std::string& out) {
            tookValue = true;
            // An empty value ("") is a mistake too: it would silently mean the default.
            if (attached) {
                out = *attached;
                return !out.empty();
            }
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
            // Moves the loop's own index, so the value is not read again as an option.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen" || a == "--windowed") {
            // Repeating the same choice is harmless; only the opposite one fails. The optional
            // stays empty when neither is given.
            if (o.fullscreen && *o.fullscreen != (a == "--fullscreen"))
                return fail("--fullscreen and --windowed cannot be used together");
            o.fullscreen = a == "--fullscreen";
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
            // value() has to run first, as it fills `v`. The range is checked on the long, so the
            // cast to int below cannot lose anything.
            if (!value(v) || !parseWhole(v, n) || n < 1 || n > 30) return fail("--level needs a number from 1 to 30");
            o.level = int(n);
        } else if (a == "--frames") {
            long n = 0;
            // App::run() takes a negative count as no limit, so none may come from here. Zero is
            // allowed and runs no frame.
            if (!value(v) || !parseWhole(v, n) || n < 0) return fail("--frames needs a whole number of frames");
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--script") {
            if (!value(v)) return fail("--script needs a file name");
            o.script = v;
        } else if (a == "--jitter") {
            double seconds = 0.0;
            if (!value(v) || !parseDecimal(v, seconds) || seconds < 0.0 || seconds > kMaxJitterSeconds)
                return fail("--jitter needs a number of seconds from 0 to 10");
            o.jitter = seconds;
            jitterGiven = true;
        } else if (a == "--seed") {
            // A long has only 32 bits on some platforms and could not hold the upper limit, which
            // is the largest std::uint32_t.
            long long n = 0;
            if (!value(v) || !parseWhole(v, n) || n < 0 || n > 4294967295LL)
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = std::uint32_t(n);
            seedGiven = true;
        } else if (a == "--graphics") {
            if (!value(v) || !GraphicsQuality::isChoice(v))
                return fail("--graphics needs auto, high, medium, low or lowest");
            o.graphics = v;
        } else if (a == "--size") {
            long w = 0, h = 0;
            // A missing value and a missing 'x' both end as npos. "1280x720" splits at index 4
            // into "1280" and "720"; "1280x" leaves an empty height and "1280x720x2" leaves
            // "720x2", and parseWhole() refuses both.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !parseWhole(v.substr(0, x), w) || !parseWhole(v.substr(x + 1), h) ||
                w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide)
                return fail("--size needs WIDTHxHEIGHT, for example 1280x720");
            o.width = int(w);
            o.height = int(h);
            o.sizeGiven = true;
        } else {
            constexpr std::size_t kShown = 60;  // a pasted blob must not fill the terminal
            // Arguments without dashes end here too, since nothing is positional.
            return fail("unknown option '" + (a.size() > kShown ? a.substr(0, kShown) + "..." : a) + "'");
        }
        // Known only once the branch has run: `--mute=1` sets the option and then fails here,
        // because no one asked for the value.
        if (attached && !tookValue) return fail(a + " takes no value");
    }
    if (!o.scene.empty() && o.level) return fail("--scene and --level cannot be used together");
    if (jitterGiven && o.script.empty()) return fail("--jitter goes with --script");
    // As --jitter needs --script, a seed needs both.
    if (seedGiven && !jitterGiven) return fail("--seed goes with --jitter");
    if (o.allLevels && !o.autopilot) return fail("--all goes with --autopilot");
    if (o.autopilot && !o.level && !o.allLevels) return fail("--autopilot needs --level N or --all");
    // Checked before the game starts, because the picture is saved only after the last frame and a
    // long run would otherwise end without it. The answer for an empty name is ignored, as no
    // screenshot was asked for.
    if (const std::string unusable = unusableNewFile(o.screenshot, ".png"); !o.screenshot.empty() && !unusable.empty())
        return fail("--screenshot: " + unusable);
    return result;
}

std::string versionText() { return std::string("kerbside ") + kGameVersion + "\n"; }

}  // namespace platform
