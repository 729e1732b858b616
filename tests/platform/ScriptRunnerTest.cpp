// Automation scripts against two small scenes: a menu whose play button opens a level, and a
// level with a pedal and a steering wheel. Every command, exact waits, and failures that name
// their line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/InputBindings.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestSupport.h"

namespace {

using platform::Entity;
using platform::EventTrigger;
using platform::PointerEvent;
using platform::Prefs;
using platform::ScriptRunner;
using Type = EventTrigger::Type;

// Publishes the frame number, so scripts can check how long they waited.
class FrameCounter : public platform::Component {
public:
    // Written during the frame, while commands run after it, so a script reads the number of the
    // frame that has just finished.
    void onFrame() override { Prefs::setInt("frame", int(platform::Time::frameCount())); }
};

// Builds a 160 by 160 object with an image and no behaviour of its own. The caller adds a button
// or a trigger; left bare, as "Cover" is, it still blocks the pointer for what lies beneath.
Entity& control(platform::Scene& s, const std::string& name, Entity& parent, platform::Vec2 offset) {
    Entity& e = s.createEntity(name, &parent);
    auto& rt = e.addComponent<platform::RectTransform>();
    rt.anchoredPosition = offset;
    rt.sizeDelta = {160.f, 160.f};
    e.addComponent<platform::Image>();
    return e;
}

void buildMenu(platform::Scene& s) {
    Entity& canvas = s.createEntity("Canvas");
    canvas.addComponent<platform::Canvas>();
    s.createEntity("Counter").addComponent<FrameCounter>();
    auto& play = control(s, "PlayButton", canvas, {0.f, 0.f}).addComponent<platform::Button>();
    play.addListener("clickOnPlay", [] {
        // The pref outlives the scene change, so a test can tell whether the click ran even after
        // the menu is gone.
        Prefs::setString("last", "play pressed");
        platform::Scenes::load("Level");
    });
    auto& locked = control(s, "Locked", canvas, {300.f, 0.f}).addComponent<platform::Button>();
    locked.addListener("clickOnLocked", [] {});
    // The button stays active and can be found, so a click on it fails for being locked and not
    // for being missing.
    locked.interactable = false;
    // A button under a panel: no finger reaches it, so no script does either.
    auto& covered = control(s, "Covered", canvas, {-300.f, 0.f}).addComponent<platform::Button>();
    covered.addListener("clickOnCovered", [] { Prefs::setString("last", "covered pressed"); });
    // Same place and size as "Covered" and created after it, so it hides the whole button. The
    // other controls are 300 units apart and 160 wide, so they do not overlap.
    control(s, "Cover", canvas, {-300.f, 0.f});
}

void accelerator(bool down) {
    Prefs::setInt("acc", down ? 1 : 0);
    Prefs::setInt(down ? "accDownFrame" : "accUpFrame", int(platform::Time::frameCount()));
}

// The level's driving, as far as keys go: the accelerate action works the same pedal state.
class AcceleratorKeys : public platform::Component, public platform::ActionReader {
public:
    void onEnable() override { platform::Engine::current().system<platform::InputSystem>()->addReader(*this); }
    void onDisable() override { platform::Engine::current().system<platform::InputSystem>()->removeReader(*this); }
    void readActions(const platform::InputSystem& input) override {
        const bool held = input.held(content::action::Accelerate);
        if (held != held_) accelerator(held);
        held_ = held;
    }

private:
    bool held_ = false;
};

void buildLevel(platform::Scene& s) {
    Entity& canvas = s.createEntity("Canvas");
    canvas.addComponent<platform::Canvas>();
    s.createEntity("Counter").addComponent<FrameCounter>();
    s.createEntity("Keys").addComponent<AcceleratorKeys>();
    auto& acc = control(s, "AccPedal", canvas, {400.f, -200.f}).addComponent<EventTrigger>();
    // The pedal also notes the frame of its last press and release.
    acc.add(Type::PointerDown, "AccClicked", [](const PointerEvent&) { accelerator(true); });
    acc.add(Type::PointerUp, "AccReleased", [](const PointerEvent&) { accelerator(false); });
    // The wheel publishes how far its finger has dragged horizontally and whether it is held.
    auto& wheel = control(s, "Wheel", canvas, {-400.f, -200.f}).addComponent<EventTrigger>();
    wheel.add(Type::PointerDown, "PressEvent", [](const PointerEvent&) { Prefs::setInt("wheelHeld", 1); });
    wheel.add(Type::Drag, "DragEvent", [](const PointerEvent& e) {
        Prefs::setInt("wheelDx", Prefs::getInt("wheelDx") + int(std::lround(e.delta.x)));
    });
    wheel.add(Type::PointerUp, "ReleaseEvent", [](const PointerEvent&) { Prefs::setInt("wheelHeld", 0); });
}

class ScriptRunnerTest : public testing_support::EngineFixture {
protected:
    ScriptRunnerTest() {
        engine.addSystem<platform::InputSystem>().setBindings(content::inputBindings());
        // "Level" is registered but not loaded, so that the play button and the scene command can
        // open it by name. The menu is the scene every test starts in.
        engine.scenes().registerScene("Level", buildLevel);
        loadScene("Menu", buildMenu);
    }
    std::ostringstream out;
    std::vector<std::string> screenshots;

    // Runs the script frame by frame, as the app does; the runner after it finished.
    ScriptRunner run(const std::string& text, int maxFrames = 600, platform::KeyJitter jitter = {}) {
        ScriptRunner runner(engine, text, "test.script");
        runner.setKeyJitter(jitter);
        runner.setOutput(out);
        runner.setScreenshot([this](const std::filesystem::path& f) {
            screenshots.push_back(f.string());
            return true;
        });
        for (int i = 0; i < maxFrames && !runner.failed(); ++i) {
            engine.frame(1.0 / 60.0);
            if (runner.step()) break;
        }
        return runner;
    }
};

// Pointer commands such as press and drag are checked on the very next line, while key needs a
// one-frame wait before its effect shows. drag lets go by itself, whereas steer keeps the wheel
// held until unsteer.
TEST_F(ScriptRunnerTest, EveryCommandAgainstTheRealControls) {
    const ScriptRunner r = run(R"(# a menu flow into a level
expect scene Menu
click clickOnPlay            # the button bound to the operation
wait frames 1
expect scene Level
expect pref last play pressed
press AccClicked
expect pref acc 1
release AccClicked
expect pref acc 0
key W down
wait frames 1
expect pref acc 1
key W up
wait frames 1
expect pref acc 0
drag Wheel 32 0
expect pref wheelDx 32
expect pref wheelHeld 0
steer 90
expect pref wheelHeld 1
unsteer
expect pref wheelHeld 0
scene Menu
expect scene Menu
expect active PlayButton
expect inactive AccPedal
click PlayButton             # by its entity's name
wait frames 1
expect scene Level
screenshot shot.png
dump prefs
)");
    EXPECT_TRUE(r.finished()) << r.error();
    EXPECT_EQ(screenshots, std::vector<std::string>{"shot.png"});
    // The level's own scripts never touch this pref, so it still holds the text from the menu
    // click when the dump is written at the end.
    EXPECT_NE(out.str().find("last = play pressed\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("acc = 0\n"), std::string::npos);
}

// The counter reads 1 at the first command, 1 + 5 = 6 after the frame wait, and 6 + 30 = 36 after
// half a second at 60 frames per second. Waits of zero let the script go on within the same frame,
// so it still reads 36.
TEST_F(ScriptRunnerTest, WaitsCountFramesAndSeconds) {
    // Commands run after each frame; the counter shows the frame that just ran.
    const ScriptRunner r = run(R"(expect pref frame 1
wait frames 5
expect pref frame 6
wait seconds 0.5
expect pref frame 36
wait frames 0
wait seconds 0
expect pref frame 36
)");
    EXPECT_TRUE(r.finished()) << r.error();
}

TEST_F(ScriptRunnerTest, SecondsAreRealTimeSoAPausedGameStillAdvances) {
    // With game time stopped, 0.25 s still passes in 15 frames of 1/60 s, which takes the counter
    // from 1 to 16. A wait measured in scaled time would never end.
    platform::Time::setTimeScale(0.f);
    const ScriptRunner r = run("wait seconds 0.25\nexpect pref frame 16\n");
    EXPECT_TRUE(r.finished()) << r.error();
}

TEST_F(ScriptRunnerTest, JitterMovesEachKeyWithinItsBoundsBySeedAndKeepsAKeysOrder) {
    // In the level: W goes down at 1 s and up at 2 s as written; the pedal notes the frames.
    const std::string hold = "scene Level\nwait seconds 1\nkey W down\nwait seconds 1\nkey W up\nwait seconds 1\n";
    auto pressedAt = [&](double jitter, std::uint32_t seed) {
        loadScene("Menu", buildMenu);
        const long from = long(platform::Time::frameCount());
        const ScriptRunner r = run(hold, 600, {jitter, seed});
        EXPECT_TRUE(r.finished()) << r.error();
        return std::pair{double(Prefs::getInt("accDownFrame") - from) / 60.0,
                         double(Prefs::getInt("accUpFrame") - from) / 60.0};
    };
    constexpr double kFrames = 4.0 / 60.0;  // the scene load and the frame in which a key reaches its control
    const auto exact = pressedAt(0.0, 1);
    EXPECT_NEAR(exact.first, 1.0, kFrames);
    EXPECT_NEAR(exact.second - exact.first, 1.0, 1.0 / 60.0 + 1e-9) << "no jitter: exactly as written";
    double earliest = 10.0, latest = -10.0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const auto [down, up] = pressedAt(0.25, seed);
        EXPECT_NEAR(down, exact.first, 0.25 + 1.0 / 60.0) << "seed " << seed;
        EXPECT_NEAR(up, exact.second, 0.25 + 1.0 / 60.0) << "seed " << seed;
        earliest = std::min({earliest, down - exact.first, up - exact.second});
        latest = std::max({latest, down - exact.first, up - exact.second});
        EXPECT_EQ(pressedAt(0.25, seed), (std::pair{down, up})) << "seed " << seed << " repeats";
    }
    EXPECT_LT(earliest, -0.1) << "some keys go early";
    EXPECT_GT(latest, 0.1) << "and some late";

    // A release written right after its press never overtakes it, and a late release still
    // comes before the script ends.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        loadScene("Menu", buildMenu);
        Prefs::setInt("accDownFrame", -1);
        Prefs::setInt("accUpFrame", -1);
        const ScriptRunner r = run("scene Level\nwait seconds 1\nkey W down\nkey W up\n", 600, {0.5, seed});
        EXPECT_TRUE(r.finished()) << r.error();
        runFrames(2, 1.0 / 60.0);  // a press and release in one frame is a tap: released in the next
        EXPECT_GE(Prefs::getInt("accDownFrame"), 0) << "seed " << seed;
        EXPECT_GE(Prefs::getInt("accUpFrame"), Prefs::getInt("accDownFrame")) << "seed " << seed;
        EXPECT_EQ(Prefs::getInt("acc"), 0) << "seed " << seed << ": released by the end";
    }
}

TEST_F(ScriptRunnerTest, FailuresNameTheirLine) {
    struct Case {
        std::string script;
        std::string message;  // the whole error after "test.script:"
    };
    const Case cases[] = {
        {"wait frames 1\nhonk\n", "2: unknown command \"honk\""},
        {"wait frames\n", "1: expected \"wait frames N\""},
        {"wait minutes 2\n", "1: expected \"wait frames N\" or \"wait seconds S\""},
        {"wait seconds soon\n", "1: expected a number in \"wait seconds S\""},
        // Plain decimals only: no sign, hex or infinity a looser number reader would take.
        {"wait seconds +1\n", "1: expected a number in \"wait seconds S\""},
        {"wait seconds 0x10\n", "1: expected a number in \"wait seconds S\""},
        {"wait seconds inf\n", "1: expected a number in \"wait seconds S\""},
        {"wait frames 1.5\n", "1: expected a whole number of frames"},
        {"\n\nkey Hyper down\n", "3: unknown key \"Hyper\""},
        {"key W sideways\n", "1: expected \"key KEY down|up\""},
        {"drag Wheel 3\n", "1: expected \"drag NAME DX DY\""},
        {"expect scene Level\n", "1: expected scene \"Level\", but the active scene is \"Menu\""},
        {"expect active Ghost\n", "1: expected an active object named \"Ghost\" in scene \"Menu\""},
        {"expect inactive PlayButton\n", "1: expected no active object named \"PlayButton\" in scene \"Menu\""},
        {"wait frames 1\nexpect pref gear 4\n", "2: expected pref gear = \"4\", but it is \"3\""},
        {"expect pref nothing 0\n", "1: expected pref nothing = \"0\", but it is not set"},
        {"click clickOnNothing\n",
         "1: click clickOnNothing: no active control is bound to or named \"clickOnNothing\""},
        {"click clickOnLocked\n", "1: click clickOnLocked: the button is not interactable"},
        {"click clickOnCovered\n", "1: click clickOnCovered: the control is covered by \"Cover\""},
        {"press AccClicked\n", "1: press AccClicked: no active control is bound to or named \"AccClicked\""},
        {"scene Nowhere\n", "1: there is no scene named \"Nowhere\""},
        {"steer 30\n", "1: steer: no active steering wheel"},
        {"unsteer\n", "1: unsteer: the steering wheel is not held"},
        // Values that would hang the run, overflow or eat memory are refused before anything runs.
        {"steer 1e12\n", "1: degrees must be from -3600 to 3600 in \"steer DEGREES\""},
        {"steer -1e39\n", "1: degrees must be from -3600 to 3600 in \"steer DEGREES\""},
        {"wait frames 1e19\n", "1: frames must be from 0 to 1000000 in \"wait frames N\""},
        {"wait seconds 1e300\n", "1: seconds must be from 0 to 86400 in \"wait seconds S\""},
        {"drag Wheel 1e9 0\n", "1: DX must be from -100000 to 100000 in \"drag NAME DX DY\""},
        {"drag Wheel 0 -1e9\n", "1: DY must be from -100000 to 100000 in \"drag NAME DX DY\""},
        {"\xEF\xBB\xBFwait frames 1\nhonk\n", "2: unknown command \"honk\""},
        {"honk" + std::string(200, 'k') + "\n",
         "1: unknown command \"honk" + std::string(56, 'k') + "...\" (204 characters)"},
        {std::string(10'000'000, 'x') + "\n", "1: the line is longer than 500 characters; at most 500 are read"},
        {std::string(501, 'x'), "1: the line is longer than 500 characters; at most 500 are read"},
        {"screenshot /nonexistent-dir/x.png\n",
         "1: screenshot /nonexistent-dir/x.png: the directory /nonexistent-dir does not exist"},
        {"screenshot notes.txt\n", "1: screenshot notes.txt: the file name must end in .png"},
        {"screenshot shot.png.txt\n", "1: screenshot shot.png.txt: the file name must end in .png"},
        // Control bytes from the script reach the terminal escaped, so a script cannot drive it.
        {"click \x1b[2J\x07Play\n",
         "1: click \\x1B[2J\\x07Play: no active control is bound to or named "
         "\"\\x1B[2J\\x07Play\""},
        {"honk\x9b"
         "31m \xc2\x9b ok\n",
         "1: unknown command \"honk\\x9B"
         "31m\""},
        {"scene \xc2\x9b"
         "caf\xc3\xa9\n",
         "1: there is no scene named \"\\xC2\\x9B"
         "caf\xc3\xa9\""},
        // A script longer than a person writes is refused before anything runs, however short its lines.
        {[] {
             std::string s;
             while (s.size() <= (1u << 20)) s += "wait frames 1\n";
             return s;
         }(),
         "74899: the script is longer than 1048576 bytes; at most that is read"},
    };
    prefs.setInt("gear", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 80));
        engine.loadScene("Menu");
        const ScriptRunner r = run(c.script);
        EXPECT_TRUE(r.failed());
        EXPECT_EQ(r.error(), "test.script:" + c.message);
    }
}

TEST_F(ScriptRunnerTest, AMistakeAnywhereStopsTheScriptBeforeItRuns) {
    const ScriptRunner r = run("click clickOnPlay\nwait frames 1\nexpect scene Level\nexpect scen Level\n");
    EXPECT_EQ(r.error(),
              "test.script:4: expected \"expect active NAME\" or \"expect inactive NAME\" or "
              "\"expect pref KEY VALUE\" or \"expect scene NAME\"");
    EXPECT_EQ(Prefs::getString("last"), "") << "nothing ran";
    EXPECT_EQ(platform::Scenes::activeName(), "Menu");
}

TEST_F(ScriptRunnerTest, ScreenshotFailsWhereNothingIsDrawn) {
    // Built directly because run() installs a screenshot callback that succeeds; here none is set.
    ScriptRunner runner(engine, "screenshot out.png\n", "test.script");
    engine.frame(1.0 / 60.0);
    // True means the script has ended, not that it passed; the outcome is in error().
    EXPECT_TRUE(runner.step());
    EXPECT_EQ(runner.error(),
              "test.script:1: screenshot out.png: could not be saved (a headless run draws nothing unless "
              "--screenshot gives it an off-screen context)");
}

// The real binary: a script that fails exits 1 with its line; one that passes exits 0.
struct BinaryRun {
    // The exit code, or -1 if the program could not be started or did not exit normally, for
    // example when a signal killed it.
    int code;
    std::string output;
};
// `at` names a script that is there already instead.
BinaryRun runKerbside(const std::string& script, bool scriptIsADirectory = false, const std::string& at = {}) {
    testing_support::TempDir dir;
    const std::string file = at.empty() ? dir.path() + "/flow.script" : at;
    if (scriptIsADirectory)
        std::filesystem::create_directory(file);
    else if (at.empty())
        std::ofstream(file) << script;
    const std::string command =
        std::string(KERBSIDE_BINARY) + " --headless --data-dir " + dir.path() + " --script " + file + " 2>&1";
    BinaryRun r{-1, {}};
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) r.output += buf;
        const int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

TEST(ScriptRunnerBinary, ExitCodeAndLineReachTheCommandLine) {
    const BinaryRun pass = runKerbside("wait frames 3\ndump prefs\n");
    EXPECT_EQ(pass.code, 0) << pass.output;
    const BinaryRun fail = runKerbside("wait frames 3\n\nexpect scene NoSuchScene\n");
    EXPECT_EQ(fail.code, 1);
    EXPECT_NE(fail.output.find("flow.script:3: expected scene \"NoSuchScene\""), std::string::npos) << fail.output;
    // The script text is ignored here. The error names the file without a line number, since no
    // line was read.
    const BinaryRun directory = runKerbside("", true);
    EXPECT_EQ(directory.code, 1);
    EXPECT_NE(directory.output.find("flow.script: is a directory, not a script"), std::string::npos)
        << directory.output;
}

// A script is read line by line within its bounds: a file that never ends fails at once, in
// little memory, and one too big fails before it is read.
TEST(ScriptRunnerBinary, AScriptWithoutEndOrTooBigIsRefusedAtOnce) {
    const BinaryRun zero = runKerbside("", false, "/dev/zero");
    EXPECT_EQ(zero.code, 1);
    EXPECT_NE(zero.output.find("/dev/zero:1: the line is longer than 500 characters"), std::string::npos)
        << zero.output;
    testing_support::TempDir dir;
    const std::string big = dir.path() + "/big.script";
    {
        std::ofstream out(big);
        for (int i = 0; i < 200'000; ++i) out << "wait frames 1\n";
    }
    const BinaryRun tooBig = runKerbside("", false, big);
    EXPECT_EQ(tooBig.code, 1);
    EXPECT_NE(tooBig.output.find("big.script: the script is 2800000 bytes long; at most 1048576 are read"),
              std::string::npos)
        << tooBig.output;
}

}  // namespace
