// Plain-text automation against the running game (--script FILE): one command a line, run
// between frames. The whole script is checked before anything runs; a failed expectation or a
// command that cannot be carried out stops the run with "FILE:LINE: message" and exit code 1.
// Scripts are read line by line within bounds (500 characters a line, 1 MB in all), and words
// from them are shown with their control bytes escaped.
// Commands press controls the way players do (through the input system), never game code.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class App;
class Engine;
class InputSystem;

class ScriptRunner {
public:
    struct Syntax;  // one form of a command and the member that runs it
    struct Command {
        int line = 0;
        std::vector<std::string> words;  // the command and its arguments
        std::string rest;                // for "expect pref KEY VALUE": everything after KEY
        double number = 0.0;             // the parsed count, seconds, degrees or DX
        double number2 = 0.0;            // DY of a drag
        int key = 0;                     // the key of a key command
        const Syntax* syntax = nullptr;  // the form the line was parsed as
    };
    using Screenshot = std::function<bool(const std::filesystem::path&)>;

    // Parses a script; `source` names it in messages. A mistake leaves failed() set.
    ScriptRunner(Engine& engine, std::string_view text, std::string source);
    static ScriptRunner fromFile(Engine& engine, const std::filesystem::path& file);

    void setScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    void setOutput(std::ostream& out) { out_ = &out; }

    // Runs commands until one waits or the script ends; called after every frame. True once the
    // script has finished or failed.
    bool step();
    bool finished() const { return next_ >= commands_.size() && !waiting() && !failed(); }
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

    Engine& engine_;
    std::string source_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::string error_;
    long framesToWait_ = 0;
    double waitUntil_ = -1.0;
    Screenshot screenshot_;
    std::ostream* out_;
};

// Runs the app with the script as its stop condition; the process exit code.
int runScript(App& app, const std::filesystem::path& file);

}  // namespace platform
