// The game says in its log when a scene is on the screen: once per load, after the first frame
// that shows it, so a script outside the process can wait for that line instead of the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Scenes.h"
#include "support/TestSupport.h"

namespace {

// Logs each frame it runs and, when asked, requests a scene load from inside the frame.
class FrameNotes : public platform::Component {
public:
    explicit FrameNotes(std::string next = {}) : next_(std::move(next)) {}
    void onFrame() override {
        platform::log::info("frame in " + platform::Scenes::activeName());
        if (!next_.empty()) platform::Scenes::load(std::exchange(next_, {}));
    }

private:
    std::string next_;
};

TEST(SceneReady, SaidOncePerLoadAfterTheFirstFrameThatShowsTheScene) {
    testing_support::TempDir dir;
    auto app = testing_support::headlessGame(dir.path());
    platform::SceneManager& scenes = app->engine().scenes();
    scenes.registerScene("First", [](platform::Scene& s) { s.createEntity("n").addComponent<FrameNotes>("Second"); });
    scenes.registerScene("Second", [](platform::Scene& s) { s.createEntity("n").addComponent<FrameNotes>(); });
    platform::log::Capture logs;
    const auto said = [&logs] {  // this test's lines, without the start-up report
        std::vector<std::string> out;
        std::copy_if(logs.lines().begin(), logs.lines().end(), std::back_inserter(out), [](const std::string& l) {
            return l.rfind("frame in ", 0) == 0 || l.rfind("scene ready", 0) == 0;
        });
        return out;
    };

    app->engine().loadScene("First");
    EXPECT_FALSE(logs.contains("scene ready")) << "nothing is on the screen before a frame";
    // First's only frame ends in the load of Second, so it draws nothing: First is never shown.
    app->step();
    EXPECT_EQ(said(), std::vector<std::string>{"frame in First"});
    logs.clear();
    app->step();
    app->step();
    EXPECT_EQ(said(), (std::vector<std::string>{"frame in Second", "scene ready: Second", "frame in Second"}));
    logs.clear();

    scenes.reload();  // the same scene again is a new load
    app->step();
    app->step();
    EXPECT_EQ(logs.count("scene ready: Second"), 1u);
}

}  // namespace
