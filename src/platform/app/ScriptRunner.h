// Plain-text automation against the running game (--script FILE): one command a line, run
// between frames. The whole script is checked before anything runs; a failed expectation or a
// command that cannot be carried out stops the run with "FILE:LINE: message" and exit code 1.
// Scripts are read line by line within bounds (500 characters a line, 1 MB in all), and words
// from them are shown with their control bytes escaped.
// Commands press controls the way players do (through the input system), never game code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class App;
class Engine;
class InputSystem;

// A person's timing for the key commands of a script: each key command moves by a seeded random
// amount within ±seconds (0: exactly as written).
struct KeyJitter {
    double seconds = 0.0;
    std::uint32_t seed = 1;
};

class ScriptRunner {
public:
    struct Syntax;  // one form of a command and the member that runs it
    struct Command {
        int line = 0;
        std::vector<std::string> words;  // the command and its arguments
        std::string rest;                // for "expect pref KEY VALUE": everything after KEY
        double number = 0.0;             // the parsed count, seconds, degrees or DX
        double number2 = 0.0;            // DY of a drag
        int key = 0;                     // the scancode of a key command
        int keySym = 0;                  // and the key a US layout puts there
        const Syntax* syntax = nullptr;  // the form the line was parsed as
    };
    using Screenshot = std::function<bool(const std::filesystem::path&)>;

    // Parses a script; `source` names it in messages. A mistake leaves failed() set.
    ScriptRunner(Engine& engine, std::string_view text, std::string source);
    static ScriptRunner fromFile(Engine& engine, const std::filesystem::path& file);

    void setScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    void setOutput(std::ostream& out) { out_ = &out; }
    // Moves every key command by its own draw within ±jitter.seconds. A key moved earlier goes
    // down during the `wait seconds` before it (never before that wait began); a key moved later
    // goes down while the script runs on. A key's presses and releases keep their order.
    void setKeyJitter(const KeyJitter& jitter);

    // Runs commands until one waits or the script ends; called after every frame. True once the
    // script has finished or failed.
    bool step();
    bool finished() const { return next_ >= commands_.size() && !waiting() && pendingKeys_.empty() && !failed(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Where the script stands, for the message when the run ends before the script does.
    int currentLine() const;

private:
    static std::span<const Syntax> syntax();
    // Reads and parses line by line; a line or a script over its bound fails as soon as it is seen.
    void parse(std::istream& in);
    bool parseLine(int line, std::string_view text);
    bool fail(int line, const std::string& message);
    // False (after a failure) when `problem` is not empty.
    bool check(const Command& c, const std::string& problem);
    // The input system, or null after failing the command for want of one.
    InputSystem* inputFor(const Command& c);

    // One per command form; false when the command failed.
    bool waitFrames(const Command& c);
    bool waitSeconds(const Command& c);
    bool click(const Command& c);
    bool press(const Command& c);
    bool release(const Command& c);
    bool drag(const Command& c);
    bool steer(const Command& c);
    bool unsteer(const Command& c);
    bool key(const Command& c);
    bool scene(const Command& c);
    bool expectActive(const Command& c);
    bool expectInactive(const Command& c);
    bool expectScene(const Command& c);
    bool expectPref(const Command& c);
    bool screenshot(const Command& c);
    bool dumpPrefs(const Command& c);
    bool waiting() const { return framesToWait_ > 0 || waitUntil_ >= 0.0; }
    // Jittered keys: queue the key command at `index` for `due` (real time), and send those due.
    void queueKey(std::size_t index, double due);
    void sendDueKeys();
    void sendKey(const Command& c);

    Engine& engine_;
    std::string source_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::string error_;
    long framesToWait_ = 0;
    double waitUntil_ = -1.0;
    Screenshot screenshot_;
    std::ostream* out_;
    struct PendingKey {
        double due;
        std::size_t command;
    };
    std::vector<double> keyOffset_;        // per command: its jitter in seconds (0 for all but keys)
    std::vector<bool> keyQueued_;          // per command: already queued during the wait before it
    std::vector<PendingKey> pendingKeys_;  // in order of their due times
    std::map<int, double> lastKeyDue_;     // per key: when its last event goes out
};

// Runs the app with the script as its stop condition; the process exit code.
int runScript(App& app, const std::filesystem::path& file, const KeyJitter& jitter = {});

}  // namespace platform
