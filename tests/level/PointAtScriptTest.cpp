// The destination pointer: a slow first turn to the first marker's heading, then aiming at each
// current marker, and hiding once the level has none left.
#include <gtest/gtest.h>

#include "level/PointAtScript.h"
#include "platform/core/Math.h"
#include "support/LevelFixture.h"

using namespace platform;
using testing_support::LevelFixture;

namespace {

class Pointer : public LevelFixture {
protected:
    PointAtScript& pointer() const { return *rig.pointer; }
    float degreesTo(const Quat& q) const {
        const float d = std::abs(glm::dot(pointer().transform().rotation(), q));
        return glm::degrees(2.f * std::acos(std::min(1.f, d)));
    }
    // Whether the pointer's forward axis points at the marker, to within half a degree.
    bool aimsAt(const Entity* marker) const {
        const Vec3 to = glm::normalize(marker->transform().position() - pointer().transform().position());
        return glm::dot(to, pointer().transform().forward()) > std::cos(glm::radians(0.5f));
    }
};

TEST_F(Pointer, TurnsSlowlyToTheFirstMarkerThenAimsAtEachMarkerInTurnAndHidesAfterTheLast) {
    loadLevel();
    pointer().transform().setPosition({-5.f, 2.f, -10.f});
    EXPECT_EQ(pointer().lookAt.get(), nullptr);
    runGameFrames(1);
    EXPECT_EQ(pointer().lookAt.get(), markers[0]);
    EXPECT_TRUE(pointer().destinationchanged);

    const Quat firstHeading = markers[0]->transform().rotation();
    EXPECT_NEAR(degreesTo(firstHeading), 30.f, 0.5f);
    runGameSeconds(0.2);  // part of the way round, not all of it
    EXPECT_GT(degreesTo(firstHeading), 10.f);
    EXPECT_LT(degreesTo(firstHeading), 28.f);
    runGameSeconds(3.0);
    EXPECT_TRUE(pointer().destinationchanged);
    EXPECT_LT(degreesTo(firstHeading), 0.01f);  // the marker's own heading, not the way to it
    runGameSeconds(0.2);                        // 1 / damping = 3.33 s in all
    EXPECT_FALSE(pointer().destinationchanged);
    runGameFrames(1);
    EXPECT_TRUE(aimsAt(markers[0]));

    for (std::size_t next = 1; next < markers.size(); ++next) {
        enterMarker();
        runGameFrames(3);  // read after 0.01 s, an instant turn, then aim
        EXPECT_EQ(pointer().lookAt.get(), markers[next]);
        EXPECT_TRUE(aimsAt(markers[next])) << next;
    }
    enterMarker();
    runGameFrames(1);
    EXPECT_FALSE(pointer().entity().activeSelf());
    EXPECT_FALSE(pointer().look);
}

TEST_F(Pointer, PauseHoldsTheFirstTurn) {
    loadLevel();
    pointer().transform().setPosition({-5.f, 2.f, -10.f});
    runGameSeconds(1.0);
    const float before = pointer().lerp;
    ASSERT_TRUE(click("onPause"));
    runGameSeconds(5.0);
    EXPECT_EQ(pointer().lerp, before);
    EXPECT_TRUE(pointer().destinationchanged);
}

}  // namespace
