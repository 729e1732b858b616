// A fixture for the menu screens: the game's real scenes registered, the run's music and ad
// objects created as the start-up scene does, and stand-in level scenes where none exist yet.
#pragma once

#include <string>

#include "support/SceneQueries.h"
#include "support/TestSupport.h"

namespace testing_support {

class MenuFixture : public EngineFixture {
protected:
    MenuFixture();
    // Loads a registered scene at once (the run's objects are created first unless told not to).
    void open(const std::string& scene, bool withServices = true);
    // Runs one frame so a requested load happens, and returns the active scene's name.
    const std::string& afterFrame();
    void store(const std::string& key, int value);
};

}  // namespace testing_support
