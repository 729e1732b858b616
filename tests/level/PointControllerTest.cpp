// Points bookkeeping: a level's best only grows, the environment sum and the total grow by
// exactly the improvement, and a video pass is booked as three stars the same way.
#include <gtest/gtest.h>

#include "level/CanvasManagerScript.h"
#include "level/PointController.h"
#include "platform/core/Scene.h"
#include "save/PrefKeys.h"
#include "support/TestSupport.h"

using namespace platform;
using testing_support::EngineFixture;

namespace {

// Books star results into the preferences and checks the level's best, the environment sums, the
// total and the score board. Each test first stores its starting values, then loads a scene
// holding just a PointController and its board, and books by calling CountPoint or raising the
// video reward event. The stars to book travel through the kStar preference, not through an
// argument.
class Points : public EngineFixture {
protected:
    PointController* points = nullptr;
    Text* board = nullptr;
    void loadAt(const std::string& scene) {
        loadScene(scene, [this](Scene& s) {
            Entity& e = s.createEntity("Points");
            e.setTag("POINT");
            points = &e.addComponent<PointController>();
            board = &s.createEntity("Board").addComponent<Text>();
            points->scoreBoard = board;
        });
    }
};

// One row: the level, its stored best, the stars just earned, the best expected afterwards and
// what each environment's sum gains. The gain is the stars above the old best, or 0, so best 1 and
// 3 stars give 2.
struct BookingCase {
    int level;
    int best, stars;
    int newBest;
    int basicGain, londonGain;
};

class PointsBooking : public Points, public ::testing::WithParamInterface<BookingCase> {};

TEST_P(PointsBooking, BooksOnlyTheImprovement) {
    const BookingCase c = GetParam();
    prefs.setInt(save::bestStarsKey(c.level), c.best);
    prefs.setInt(save::kScoreBasic, 20);
    prefs.setInt(save::kScoreLondon, 5);
    // The total starts as the sum of both environments, 20 + 5. For level 23 with 3 new stars
    // London becomes 8, the total 28, and the basic sum stays 20.
    prefs.setInt(save::kMainScore, 25);
    prefs.setInt(save::kStar, c.stars);
    loadAt(save::levelSceneName(c.level));
    points->CountPoint();
    EXPECT_EQ(prefs.getInt(save::bestStarsKey(c.level)), c.newBest);
    EXPECT_EQ(prefs.getInt(save::kScoreBasic), 20 + c.basicGain);
    EXPECT_EQ(prefs.getInt(save::kScoreLondon), 5 + c.londonGain);
    const int total = 25 + c.basicGain + c.londonGain;
    EXPECT_EQ(prefs.getInt(save::kMainScore), total);
    EXPECT_EQ(board->text, std::to_string(total));
    // This array still holds the best from before the booking, while the preference already has
    // the new one.
    EXPECT_EQ(points->fixedValScene[std::size_t(c.level)], c.best);
    // The booking must save its own changes, leaving nothing pending.
    EXPECT_EQ(prefs.unsavedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Results, PointsBooking,
                         ::testing::Values(BookingCase{5, 0, 2, 2, 2, 0},   // first pass
                                           BookingCase{5, 2, 3, 3, 1, 0},   // better
                                           BookingCase{5, 3, 3, 3, 0, 0},   // equal
                                           BookingCase{5, 3, 1, 3, 0, 0},   // worse
                                           BookingCase{20, 1, 3, 3, 2, 0},  // last basic level
                                           BookingCase{23, 0, 3, 3, 0, 3},  // city
                                           BookingCase{30, 2, 2, 2, 0, 0}));

// The second booking has to compare with the best just stored, 3. Measured against the 0 from
// before the first booking, its single star would be added and the total would become 4.
TEST_F(Points, AWorseSecondBookingInTheSameSceneAddsNothing) {
    prefs.setInt(save::kStar, 3);
    loadAt("parking_lot_level05");
    points->CountPoint();
    prefs.setInt(save::kStar, 1);
    points->CountPoint();
    EXPECT_EQ(prefs.getInt(save::kMainScore), 3);
    EXPECT_EQ(prefs.getInt(save::kScoreBasic), 3);
}

TEST_F(Points, OutsideALevelOnlyTheTotalIsWrittenBack) {
    prefs.setInt(save::kStar, 3);
    prefs.setInt(save::kMainScore, 9);
    loadAt("Garage");
    points->CountPoint();
    EXPECT_EQ(prefs.getInt(save::kMainScore), 9);
    EXPECT_EQ(board->text, "9");
    // The default of -1 tells a missing key from a stored 0, so this proves that no level's best
    // was written at all.
    for (int level = 1; level <= 30; ++level) EXPECT_EQ(prefs.getInt(save::bestStarsKey(level), -1), -1);
}

TEST_F(Points, AVideoPassBooksItsThreeStarsLikeADrivenPass) {
    prefs.setInt(save::kMainScore, 4);
    prefs.setInt(save::kScoreBasic, 1);
    prefs.setInt(save::bestStarsKey(5), 1);
    loadAt("parking_lot_level05");
    // Asking for the improvement books nothing: the sums below grow by 2 just once, from 1 to 3
    // and from 4 to 6.
    EXPECT_EQ(points->improvementFor(3), 2) << "what the pop-up announces";
    prefs.setInt(save::kStar, 3);  // the HUD's hand-off of the video pass
    // Nothing calls CountPoint here; the controller has to be listening for the event once its
    // scene is loaded.
    CanvasManagerScript::OnActionAddedVideoReward.raise();
    EXPECT_EQ(prefs.getInt(save::bestStarsKey(5)), 3);
    EXPECT_EQ(prefs.getInt(save::kScoreBasic), 3);
    EXPECT_EQ(prefs.getInt(save::kMainScore), 6) << "the total grows with the environment's sum";
    EXPECT_EQ(board->text, "6");
    EXPECT_EQ(points->improvementFor(3), 0) << "a second video pass of a three-star level adds nothing";
}

}  // namespace
