// Plain-text automation against the running game (--script FILE): one command a line, run
// between frames. The whole script is checked before anything runs; a failed expectation or a
// command that cannot be carried out stops the run with "FILE:LINE: message" and exit code 1.
// Commands press controls the way players do (through the input system), never game code.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class App;
class Engine;

class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::vector<std::string> words;  // the command and its arguments
        std::string rest;                // for "expect pref KEY VALUE": everything after KEY
        double number = 0.0;             // the parsed count, seconds, degrees or DX
        double number2 = 0.0;            // DY of a drag
        int key = 0;                     // the key of a key command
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
    bool parseLine(int line, std::string_view text);
    bool run(const Command& c);  // false: failed or waiting (see waiting_)
    bool fail(int line, const std::string& message);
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
