// Parsing and running of automation scripts.
#include "platform/app/ScriptRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <span>
#include <sstream>

#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Lookup.h"
#include "platform/core/Numbers.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OperationLookup.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace platform {
namespace {

// Script text becomes a list of parsed commands before anything runs, and the list is then carried
// out between frames. parse cuts the text into lines, and parseLine checks each one and stores it
// with a pointer to its row in the syntax table. step calls that row's member for one command
// after another until one sets a wait. Failures go through fail into error_, and a non-empty
// error_ is what failed() means. Key commands may pass through a queue sorted by due time, which
// step empties before it looks at waits. setKeyJitter sizes its arrays from the parsed commands,
// so it must come after parsing and before the first step.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Bounds that keep a typo from hanging the run or eating the machine.
constexpr std::size_t kMaxLineLength = 500;
constexpr std::size_t kMaxScriptBytes = 1 << 20;  // far more than a person writes
constexpr double kMaxWaitFrames = 1e6;            // about 4.6 hours at 60 frames a second
constexpr double kMaxWaitSeconds = 86400;         // a day
constexpr double kMaxSteerDegrees = 3600;         // ten turns of the wheel
constexpr double kMaxDragPixels = 100000;
// Words from the script are quoted in messages clipped, so a junk line cannot flood the log.
constexpr std::size_t kMaxQuoted = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Control bytes (and bytes that are not UTF-8) from a script would reach the terminal as they
// are and could drive it: they are shown as \xNN instead.
std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    const auto escape = [&out](unsigned char c) {
        constexpr char kHex[] = "0123456789ABCDEF";
        // The high half of the byte picks the first digit and the low half the second: 0x1B comes
        // out as \x1B.
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
    };
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f)
                escape(c);
            else
                out += char(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence, other than a C1 control (U+0080 to U+009F), is kept.
        const std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                                   : c >= 0xE0 && c <= 0xEF ? 3
                                   : c >= 0xF0 && c <= 0xF4 ? 4
                                                            : 0;
        // The length test comes before s[i + 1] is read, so a sequence cut off at the end of the
        // text is never read past. C3 A9 has length 2 and a proper second byte, so it is kept; C2
        // 9B is a C1 control, so both of its bytes end up escaped.
        bool whole =
            length > 0 && i + length <= s.size() && !(c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0);
        for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (whole) {
            out.append(s.substr(i, length));
            i += length;
        } else {
            // Only one byte is consumed, so a good character right after a broken lead byte is
            // still recognised.
            escape(c);
            ++i;
        }
    }
    return out;
}

// The limit and the count are both in bytes: a word of 75 bytes shows its first 60, then the dots
// and "(75 characters)". The cut can fall inside a UTF-8 sequence; printable, which fail applies
// to the whole message, then escapes the leftover bytes.
std::string inQuotes(std::string_view s) {
    if (s.size() <= kMaxQuoted) return "\"" + std::string(s) + "\"";
    return "\"" + std::string(s.substr(0, kMaxQuoted)) + "...\" (" + std::to_string(s.size()) + " characters)";
}

// Empty when `value` lies in [low, high], otherwise the message that says so.
std::string outOfRange(double value, double low, double high, std::string_view what) {
    // A NaN fails both comparisons, so it gets the message too. The bounds passed in are whole
    // numbers, so the cast below loses nothing.
    if (value >= low && value <= high) return {};
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return std::string(what) + " must be from " + whole(low) + " to " + whole(high);
}

// Empty when a command reached its control; otherwise why not, as a player would see it.
std::string whyUnreached(const InputSystem& input, InputSystem::Reach r, const std::vector<std::string>& words) {
    // Needs at least two words. click, press, release and drag have a NAME there; steer has a
    // number instead and words its own messages.
    const std::string& verb = words[0];
    const std::string& name = words[1];
    if (r == InputSystem::Reach::Done) return {};
    if (r == InputSystem::Reach::NoControl)
        return verb + " " + name + ": no active control is bound to or named " + inQuotes(name);
    // Any result other than Done and NoControl is treated as covered. The covering entity may be
    // null, hence the fallback word below.
    const Entity* cover = input.targetOver(name);
    return verb + " " + name + ": the control is covered by " +
           inQuotes(cover ? cover->name() : std::string("something"));
}

}  // namespace

// One row per form of a command: how it is written and the member that carries it out. Parsing
// finds the row once, so running a command is a single call.
struct ScriptRunner::Syntax {
    std::string_view verb;
    std::string_view second;  // a required fixed word ("frames", "active", ...), or empty
    int arguments;            // words after the verb (and the fixed word); -1: KEY then a value
    std::string_view usage;
    bool (ScriptRunner::*run)(const Command&);
};

std::span<const ScriptRunner::Syntax> ScriptRunner::syntax() {
    // Static, because each Command keeps a pointer to its row. Rows are tried in order and a row
    // with an empty fixed word takes every line with its verb, so a verb with several forms needs
    // a distinct fixed word in each. A new form with a numeric argument also needs its number read
    // in parseLine.
    static constexpr Syntax kSyntax[] = {
        {"wait", "frames", 1, "wait frames N", &ScriptRunner::waitFrames},
        {"wait", "seconds", 1, "wait seconds S", &ScriptRunner::waitSeconds},
        {"click", "", 1, "click NAME", &ScriptRunner::click},
        {"press", "", 1, "press NAME", &ScriptRunner::press},
        {"release", "", 1, "release NAME", &ScriptRunner::release},
        {"drag", "", 3, "drag NAME DX DY", &ScriptRunner::drag},
        {"key", "", 2, "key KEY down|up", &ScriptRunner::key},
        {"scene", "", 1, "scene NAME", &ScriptRunner::scene},
        {"expect", "active", 1, "expect active NAME", &ScriptRunner::expectActive},
        {"expect", "inactive", 1, "expect inactive NAME", &ScriptRunner::expectInactive},
        {"expect", "pref", -1, "expect pref KEY VALUE", &ScriptRunner::expectPref},
        {"expect", "scene", 1, "expect scene NAME", &ScriptRunner::expectScene},
        {"screenshot", "", 1, "screenshot FILE", &ScriptRunner::screenshot},
        {"dump", "prefs", 0, "dump prefs", &ScriptRunner::dumpPrefs},
        {"steer", "", 1, "steer DEGREES", &ScriptRunner::steer},
        {"unsteer", "", 0, "unsteer", &ScriptRunner::unsteer},
    };
    return kSyntax;
}

// Parsing happens here, so failed() can be asked straight after construction. The engine is held
// by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Engine& engine, std::string_view text, std::string source)
    : engine_(engine), source_(std::move(source)), out_(&std::cout) {
    std::istringstream in{std::string(text)};
    parse(in);
}

ScriptRunner ScriptRunner::fromFile(Engine& engine, const std::filesystem::path& file) {
    // Starts from an empty text, which parses to no commands, so that the file can be parsed into
    // the same runner below.
    ScriptRunner r(engine, "", file.string());
    std::error_code ec;
    // Binary mode leaves any carriage returns in place. splitWords drops them as white space, and
    // the value of "expect pref" has them trimmed.
    std::ifstream in(file, std::ios::binary);
    // On some platforms a directory opens without an error, so it is tested for separately. The
    // error_code overloads report trouble through ec instead of throwing.
    if (!in || std::filesystem::is_directory(file, ec)) {
        r.error_ = file.string() + (std::filesystem::is_directory(file, ec) ? ": is a directory, not a script"
                                                                            : ": cannot read the script");
    } else if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxScriptBytes) {
        r.error_ = file.string() + ": the script is " + std::to_string(size) + " bytes long; at most " +
                   std::to_string(kMaxScriptBytes) + " are read";
    } else {
        r.parse(in);  // a device or a pipe has no size: the bounds apply as it is read
    }
    return r;
}

void ScriptRunner::parse(std::istream& in) {
    std::size_t bytes = 0;
    // Room for 501 characters and the terminator. A line of 501 is still read whole and caught by
    // its size; a longer one makes getline set the fail bit without reaching the end, which is the
    // cut case. A line of 500 passes.
    std::string text(kMaxLineLength + 2, '\0');
    for (int line = 1;; ++line) {
        // At most one character past the limit is read, so a line that never ends costs nothing.
        in.getline(text.data(), std::streamsize(text.size()));
        // gcount includes the newline that getline took but did not store, so an empty line gives
        // 1. Zero at the end of the input means there is no further line.
        const auto got = std::size_t(in.gcount());
        if (got == 0 && in.eof()) return;
        bytes += got;
        if (bytes > kMaxScriptBytes) {
            fail(line, "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes; at most that is read");
            return;
        }
        const bool cut = in.fail() && !in.eof();                           // the line goes on past what was read
        std::string_view l(text.data(), got - (in.eof() || cut ? 0 : 1));  // without its newline
        if (cut || l.size() > kMaxLineLength) {
            fail(line, "the line is longer than " + std::to_string(kMaxLineLength) + " characters; at most " +
                           std::to_string(kMaxLineLength) + " are read");
            return;
        }
        // Left in place, the mark would stick to the first word, and that word would match no
        // command.
        if (line == 1 && l.substr(0, kByteOrderMark.size()) == kByteOrderMark) l.remove_prefix(kByteOrderMark.size());
        if (!parseLine(line, l) || in.eof()) return;
    }
}

// Always returns false, so a caller can fail and return in one statement. A message reads
// "FILE:12: unknown command ...".
bool ScriptRunner::fail(int line, const std::string& message) {
    error_ = source_ + ":" + std::to_string(line) + ": " + printable(message);
    return false;
}

int ScriptRunner::currentLine() const {
    // step moves next_ on before it runs a command, so the command that set the wait is the one
    // before next_. With no wait this gives the command to come, or the last one when all have
    // run, or 0 for an empty script.
    if (waiting() && next_ > 0) return commands_[next_ - 1].line;
    return next_ < commands_.size() ? commands_[next_].line : (commands_.empty() ? 0 : commands_.back().line);
}

bool ScriptRunner::parseLine(int line, std::string_view text) {
    // A '#' starts a comment wherever it stands, even inside a value; there is no quoting. Without
    // one, find returns npos and substr takes the whole line.
    const auto hash = text.find('#');
    std::vector<std::string> words = splitWords(text.substr(0, hash));
    // Blank and comment-only lines store no command, but they still count in the line numbers.
    if (words.empty()) return true;
    const Syntax* match = nullptr;
    bool verbKnown = false;
    for (const Syntax& s : syntax()) {
        if (s.verb != words[0]) continue;
        verbKnown = true;
        if (s.second.empty() || (words.size() > 1 && words[1] == s.second)) {
            match = &s;
            break;
        }
    }
    if (!match) {
        if (!verbKnown) return fail(line, "unknown command " + inQuotes(words[0]));
        // The verb is right but its fixed word is not, so every form of the verb is listed: "wait
        // 5" answers with both "wait frames N" and "wait seconds S".
        std::string forms;
        for (const Syntax& s : syntax())
            if (s.verb == words[0]) forms += (forms.empty() ? "" : " or ") + inQuotes(s.usage);
        return fail(line, "expected " + forms);
    }
    Command c;
    c.line = line;
    c.syntax = match;
    // Words that belong to the form itself: "wait frames 30" has 2, leaving 1 argument, while
    // "click NAME" has 1.
    const std::size_t fixed = match->second.empty() ? 1 : 2;
    const std::size_t args = words.size() - fixed;
    // The KEY-and-value form needs at least two words here. That guarantees that the searches for
    // KEY and for the start of the value below find something.
    if (match->arguments == -1 ? args < 2 : args != std::size_t(match->arguments))
        return fail(line, "expected " + inQuotes(match->usage));
    if (match->arguments == -1) {
        // VALUE is the rest of the line after KEY, inner spaces kept.
        std::string_view body = text.substr(0, hash);
        // The search starts after the fixed word, so a KEY such as "ref" is not found inside
        // "pref".
        const auto keyAt = body.find(words[fixed], body.find(match->second) + match->second.size());
        std::string_view rest = body.substr(keyAt + words[fixed].size());
        // Only the outer blanks go: "expect pref name  Ann  Lee # note" leaves "Ann  Lee" with
        // both inner spaces.
        const auto from = rest.find_first_not_of(" \t");
        const auto to = rest.find_last_not_of(" \t\r");
        c.rest = std::string(rest.substr(from, to - from + 1));
    }
    const std::string_view verb = match->verb, second = match->second;
    if ((verb == "wait") || verb == "steer" || verb == "drag") {
        // The first number of a drag is the third word, after NAME; for wait and steer it directly
        // follows the fixed part.
        if (!parseDecimal(words[verb == "drag" ? 2 : fixed], c.number))
            return fail(line, "expected a number in " + inQuotes(match->usage));
        if (verb == "drag" && !parseDecimal(words[3], c.number2))
            return fail(line, "expected a number in " + inQuotes(match->usage));
        if (verb == "wait" && c.number < 0) return fail(line, "cannot wait a negative time");
        // "wait frames 2.5" is refused, while a number written as 3.0 is accepted.
        if (second == "frames" && c.number != std::floor(c.number))
            return fail(line, "expected a whole number of frames");
        std::string range;
        if (second == "frames")
            range = outOfRange(c.number, 0, kMaxWaitFrames, "frames");
        else if (second == "seconds")
            range = outOfRange(c.number, 0, kMaxWaitSeconds, "seconds");
        else if (verb == "steer")
            range = outOfRange(c.number, -kMaxSteerDegrees, kMaxSteerDegrees, "degrees");
        else {
            range = outOfRange(c.number, -kMaxDragPixels, kMaxDragPixels, "DX");
            if (range.empty()) range = outOfRange(c.number2, -kMaxDragPixels, kMaxDragPixels, "DY");
        }
        if (!range.empty()) return fail(line, range + " in " + inQuotes(match->usage));
    }
    if (verb == "key") {
        const std::string& name = words[1];
        // SDL's name for this key is "Escape", so the short form is handled here.
        c.key = name == "Esc" || name == "esc" ? SDL_SCANCODE_ESCAPE : SDL_GetScancodeFromName(name.c_str());
        if (c.key == SDL_SCANCODE_UNKNOWN) return fail(line, "unknown key " + inQuotes(name));
        c.keySym = c.key == SDL_SCANCODE_ESCAPE ? SDLK_ESCAPE : SDL_GetKeyFromName(name.c_str());
        // Checked now, so that sendKey can take anything but "down" to mean up.
        if (words[2] != "down" && words[2] != "up") return fail(line, "expected " + inQuotes(match->usage));
    }
    // Moved only here because the checks above still read words; verb and second point into the
    // syntax table and are not affected.
    c.words = std::move(words);
    commands_.push_back(std::move(c));
    return true;
}

void ScriptRunner::setKeyJitter(const KeyJitter& jitter) {
    // One entry per command, so a command's index serves both arrays. While they are empty,
    // because this was never called, key sends its event at once and waitSeconds queues nothing.
    keyOffset_.assign(commands_.size(), 0.0);
    keyQueued_.assign(commands_.size(), false);
    if (jitter.seconds <= 0.0) return;
    // Drawn from the generator's raw output, so a seed gives the same timing on every platform.
    std::mt19937 draws(jitter.seed);
    // Each 32-bit draw is scaled to [-1, 1) and then by the jitter: with 0.1 seconds a draw of
    // 1073741824 is a quarter of the range, so 2 * 0.25 - 1 = -0.5 and the key moves 0.05 seconds
    // earlier. Only key commands take a draw, so inserting one changes the draws of those after
    // it.
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].syntax->run == &ScriptRunner::key)
            keyOffset_[i] = (2.0 * double(draws()) / 4294967296.0 - 1.0) * jitter.seconds;
}

void ScriptRunner::queueKey(std::size_t index, double due) {
    const int key = commands_[index].key;
    // An event is never due before the previous one of the same key, or a release could overtake
    // its press. With a press due at 5.0, a release drawn for 4.9 is moved to 5.0.
    if (const auto last = lastKeyDue_.find(key); last != lastKeyDue_.end()) due = std::max(due, last->second);
    lastKeyDue_[key] = due;
    // upper_bound places a new entry after those with the same due time, so ties go out in the
    // order they were queued. The release moved to 5.0 depends on this.
    const auto at = std::upper_bound(pendingKeys_.begin(), pendingKeys_.end(), due,
                                     [](double d, const PendingKey& p) { return d < p.due; });
    pendingKeys_.insert(at, PendingKey{due, index});
}

void ScriptRunner::sendDueKeys() {
    // The small allowance absorbs rounding in sums of times. step uses the same one, so a wait and
    // a key due at its end are ready in the same frame.
    const double now = engine_.clock().realNow() + 1e-9;
    std::size_t sent = 0;
    while (sent < pendingKeys_.size() && pendingKeys_[sent].due <= now)
        sendKey(commands_[pendingKeys_[sent++].command]);
    pendingKeys_.erase(pendingKeys_.begin(), pendingKeys_.begin() + long(sent));
}

bool ScriptRunner::step() {
    if (failed()) return true;
    // Comes before the wait tests, so that queued keys go out during a wait and also after the
    // last command has run.
    sendDueKeys();
    // After "wait frames 3" the next two steps return here and the third goes on with the script.
    if (framesToWait_ > 0 && --framesToWait_ > 0) return false;
    if (waitUntil_ >= 0.0) {
        if (engine_.clock().realNow() + 1e-9 < waitUntil_) return false;
        waitUntil_ = -1.0;
    }
    while (next_ < commands_.size()) {
        // Moved on before the command runs: waitSeconds looks for the keys after it from next_,
        // and currentLine counts back from it.
        const Command& c = commands_[next_++];
        // A member that returns false has already recorded its failure, so this yields true and
        // ends the run.
        if (!(this->*c.syntax->run)(c)) return failed();
        if (waiting()) return false;
    }
    // All commands have run, but keys delayed by jitter may still be queued; stepping goes on
    // until they are sent.
    return pendingKeys_.empty();
}

InputSystem* ScriptRunner::inputFor(const Command& c) {
    InputSystem* input = engine_.system<InputSystem>();
    if (!input) fail(c.line, "this run has no input system");
    return input;
}

// An empty problem means success, which is how whyUnreached reports a control that was reached.
bool ScriptRunner::check(const Command& c, const std::string& problem) {
    return problem.empty() || fail(c.line, problem);
}

bool ScriptRunner::waitFrames(const Command& c) {
    // The number was checked at parsing to be whole and at most a million, so the conversion is
    // exact. Zero sets no wait, and the next command runs in the same step.
    framesToWait_ = long(c.number);
    return true;
}

bool ScriptRunner::waitSeconds(const Command& c) {
    // A wait of zero must not set waitUntil_: any value from 0 up counts as waiting and would end
    // this step.
    if (c.number <= 0) return true;
    const double now = engine_.clock().realNow();
    waitUntil_ = now + c.number;
    // The keys right after the wait are all due at its end, each moved by its draw: queued now,
    // in the script's order, so those drawn earlier go out during the wait.
    for (std::size_t i = next_; i < keyOffset_.size() && commands_[i].syntax->run == &ScriptRunner::key; ++i) {
        // With a wait of 2 seconds begun at 10.0, an offset of -0.3 makes the key due at 11.7 and
        // +0.2 at 12.2, after the script has moved on. The lower bound keeps a large negative draw
        // from placing it before the wait began.
        queueKey(i, std::max(now, waitUntil_ + keyOffset_[i]));
        // key still runs for this command when the script reaches it, and this mark stops it from
        // queueing the event twice.
        keyQueued_[i] = true;
    }
    return true;
}

bool ScriptRunner::click(const Command& c) {
    const std::string& name = c.words[1];
    // When no active button answers to the name, this check is passed over and the input system
    // decides.
    if (const Button* b = activeButtonFor(name); b && !b->interactable)
        return fail(c.line, "click " + name + ": the button is not interactable");
    InputSystem* input = inputFor(c);
    return input && check(c, whyUnreached(*input, input->clickOperation(name), c.words));
}

bool ScriptRunner::press(const Command& c) {
    InputSystem* input = inputFor(c);
    return input && check(c, whyUnreached(*input, input->pressOperation(c.words[1]), c.words));
}

bool ScriptRunner::release(const Command& c) {
    InputSystem* input = inputFor(c);
    // releaseOperation only says yes or no, so a no is reported with the message for a missing
    // control.
    return input && (input->releaseOperation(c.words[1]) ||
                     check(c, whyUnreached(*input, InputSystem::Reach::NoControl, c.words)));
}

bool ScriptRunner::drag(const Command& c) {
    InputSystem* input = inputFor(c);
    const Vec2 by{float(c.number), float(c.number2)};
    return input && check(c, whyUnreached(*input, input->dragOperation(c.words[1], by), c.words));
}

bool ScriptRunner::steer(const Command& c) {
    InputSystem* input = inputFor(c);
    if (!input) return false;
    const InputSystem::Reach r = input->turnDial(float(c.number));
    if (r == InputSystem::Reach::NoControl) return fail(c.line, "steer: no active steering wheel");
    return r == InputSystem::Reach::Done || fail(c.line, "steer: the steering wheel is covered");
}

bool ScriptRunner::unsteer(const Command& c) {
    InputSystem* input = inputFor(c);
    if (!input) return false;
    return input->releaseDial() ? true : fail(c.line, "unsteer: the steering wheel is not held");
}

bool ScriptRunner::key(const Command& c) {
    if (!inputFor(c)) return false;
    // The index comes from the command's address, so c must be the element of commands_ itself,
    // not a copy, as it is when step calls this.
    const auto index = std::size_t(&c - commands_.data());
    if (index >= keyOffset_.size()) {
        sendKey(c);
        return true;
    }
    if (keyQueued_[index]) return true;  // already queued during the wait before it
    // The script has already reached this key, so a negative offset has no earlier moment to move
    // to and counts as zero.
    queueKey(index, engine_.clock().realNow() + std::max(keyOffset_[index], 0.0));
    // Sends a key that is due now within this step instead of a frame later. It stays queued if it
    // was moved back behind an earlier event of the same key.
    sendDueKeys();
    return true;
}

void ScriptRunner::sendKey(const Command& c) {
    InputSystem* input = engine_.system<InputSystem>();
    if (!input) return;
    // Zeroed, so fields not set below, such as the repeat flag, read as an ordinary first press.
    SDL_Event e{};
    e.type = c.words[2] == "down" ? SDL_KEYDOWN : SDL_KEYUP;
    // The key at that place on a US keyboard: bindings go by place, not by letter.
    e.key.keysym.scancode = SDL_Scancode(c.key);
    e.key.keysym.sym = c.keySym;
    // Handed straight to the input system, without passing through SDL's event queue.
    input->handle(e);
}

bool ScriptRunner::scene(const Command& c) {
    const std::string& name = c.words[1];
    if (!engine_.scenes().exists(name)) return fail(c.line, "there is no scene named " + inQuotes(name));
    engine_.scenes().load(name);
    // Ends this step, so the commands that follow run after the load rather than against the old
    // scene.
    framesToWait_ = 1;  // the load happens at the end of the next frame
    return true;
}

bool ScriptRunner::expectActive(const Command& c) {
    const std::string& what = c.words[2];
    if (findByName(what)) return true;
    return fail(c.line, "expected an active object named " + inQuotes(what) + " in scene " +
                            inQuotes(engine_.scenes().activeName()));
}

bool ScriptRunner::expectInactive(const Command& c) {
    const std::string& what = c.words[2];
    // Passes for any name without an active object, whether or not such an object exists in the
    // scene.
    if (!findByName(what)) return true;
    return fail(c.line, "expected no active object named " + inQuotes(what) + " in scene " +
                            inQuotes(engine_.scenes().activeName()));
}

bool ScriptRunner::expectScene(const Command& c) {
    const std::string& what = c.words[2];
    const std::string& active = engine_.scenes().activeName();
    if (active == what) return true;
    return fail(c.line, "expected scene " + inQuotes(what) + ", but the active scene is " + inQuotes(active));
}

bool ScriptRunner::expectPref(const Command& c) {
    const std::string& what = c.words[2];
    const PreferenceStore* store = engine_.system<PreferenceStore>();
    if (!store) return fail(c.line, "this run has no preference store");
    const auto all = store->dump();
    const auto it = all.find(what);
    if (it == all.end())
        return fail(c.line, "expected pref " + what + " = " + inQuotes(c.rest) + ", but it is not set");
    double stored = 0, wanted = 0;
    // Equal text is enough; otherwise both sides must be numbers of exactly equal value, so a
    // stored "0.50" meets an expected "0.5". No tolerance is applied.
    const bool same =
        it->second == c.rest || (parseDecimal(it->second, stored) && parseDecimal(c.rest, wanted) && stored == wanted);
    if (same) return true;
    return fail(c.line, "expected pref " + what + " = " + inQuotes(c.rest) + ", but it is " + inQuotes(it->second));
}

bool ScriptRunner::screenshot(const Command& c) {
    const std::string& file = c.words[1];
    if (const std::string unusable = unusableNewFile(file, ".png"); !unusable.empty())
        return fail(c.line, "screenshot " + file + ": " + unusable);
    // The function is empty until setScreenshot is called, and calling an empty std::function
    // throws, so it is tested first.
    if (screenshot_ && screenshot_(file)) return true;
    return fail(c.line, "screenshot " + file +
                            ": could not be saved (a headless run draws nothing unless "
                            "--screenshot gives it an off-screen context)");
}

bool ScriptRunner::dumpPrefs(const Command&) {
    // Without a preference store this prints nothing and still succeeds, unlike "expect pref".
    if (const PreferenceStore* store = engine_.system<PreferenceStore>())
        for (const auto& [key, value] : store->dump()) *out_ << key << " = " << value << "\n";
    out_->flush();
    return true;
}

int runScript(App& app, const std::filesystem::path& file, const KeyJitter& jitter) {
    ScriptRunner runner = ScriptRunner::fromFile(app.engine(), file);
    // A script that does not parse ends here, before the app has run a frame.
    if (runner.failed()) {
        log::error(runner.error());
        return 1;
    }
    runner.setKeyJitter(jitter);
    // This function and the one given to run hold references to app and runner, so both must live
    // until run returns.
    runner.setScreenshot([&app](const std::filesystem::path& f) { return app.backend().screenshot(f); });
    // The failure is told at the frame it happens: in a browser the run ends there, with no return.
    const int code = app.run([&runner] {
        const bool over = runner.step();
        if (over && runner.failed()) log::error(runner.error());
        return over;
    });
    // The message was already logged in the frame of the failure, so only the exit code is left to
    // give.
    if (runner.failed()) return 1;
    // A quit by the game before the script's end is not a failure, and the app's own exit code is
    // kept. Any other early end falls to the check below and gives 1.
    if (!runner.finished() && app.engine().quitRequested()) {
        // The game's own QUIT: the script ends there, as the game does.
        log::info(file.string() + ":" + std::to_string(runner.currentLine()) + ": the game quit");
        return code;
    }
    if (!runner.finished()) {
        log::error(file.string() + ":" + std::to_string(runner.currentLine()) +
                   ": the run ended before the script did");
        return 1;
    }
    return code;
}

}  // namespace platform
