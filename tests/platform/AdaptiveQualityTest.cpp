// The adaptive quality controller on scripted frame-time series: a machine is a table of frame
// times per ladder step, the controller is fed what the step it picked costs, and the changes
// it makes are checked for direction, timing and flicker.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/AdaptiveQuality.h"
#include "platform/render/QualityTier.h"

using namespace platform;

namespace {

constexpr double kTarget = 1.0 / 60.0;

struct Change {
    double at;  // seconds of frames fed
    std::size_t step;
};

// Feeds `seconds` of frames whose interval is frameOf(step, time); returns every change.
template <class FrameOf>
std::vector<Change> run(AdaptiveQuality& q, double seconds, FrameOf frameOf, double start = 0) {
    std::vector<Change> changes;
    for (double t = start; t < start + seconds;) {
        const double dt = frameOf(q.step(), t);
        t += dt;
        if (q.addFrame(dt)) changes.push_back({t, q.step()});
    }
    return changes;
}

// A machine where each step has one fixed cost.
auto machine(std::vector<double> costs) {
    return [costs](std::size_t step, double) { return costs[step]; };
}

// A frame series measured on a real run, one interval a line in milliseconds, as seconds.
std::vector<double> recordedFrames(const std::string& name) {
    std::ifstream in(std::string(KERBSIDE_TEST_DATA) + "/" + name);
    std::vector<double> frames;
    for (double ms = 0; in >> ms;) frames.push_back(ms / 1000.0);
    return frames;
}

// The tuning the game gives auto where frames run free, with the game's ladder.
AdaptiveQuality gameController(std::size_t start) {
    AdaptiveQuality::Tuning t = AdaptiveQuality::Tuning::uncapped();
    t.floorStep = floorStep(qualityLadder());
    return AdaptiveQuality(qualityLadder().size(), start, t);
}

void expectApart(const std::vector<Change>& changes, double seconds) {
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_GE(changes[i].at - changes[i - 1].at, seconds) << "changes " << i - 1 << " and " << i;
}

}  // namespace

TEST(AdaptiveQualityTest, StepsDownOneWindowAtATimeUntilTheTargetHolds) {
    // Steps 0-2 too slow, step 3 holds the target (and will try step 2 again later).
    AdaptiveQuality q(5, 0);
    const auto changes = run(q, 5, machine({0.05, 0.03, 0.022, 0.016, 0.01}));
    ASSERT_EQ(changes.size(), 3u);
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i].step, i + 1);
    EXPECT_LT(changes[0].at, 1.1) << "the first slow second is enough";
    expectApart(changes, 1.0);
    EXPECT_EQ(q.step(), 3u);
}

TEST(AdaptiveQualityTest, StepsBackUpWhenTheLoadGoes) {
    // A heavy stretch (smoke, traffic) makes everything slow for 4 s; then step 0 fits again.
    AdaptiveQuality q(4, 0);
    const auto heavy = [](std::size_t step, double t) { return t < 4 ? 0.05 / double(step + 1) : 0.008; };
    const auto changes = run(q, 30, heavy);
    ASSERT_FALSE(changes.empty());
    EXPECT_GT(changes.front().step, 0u);
    EXPECT_EQ(q.step(), 0u) << "back at the best step";
    // Up again one step at a time, each after a few seconds on target.
    for (std::size_t i = 1; i < changes.size(); ++i)
        if (changes[i].step < changes[i - 1].step) {
            EXPECT_EQ(changes[i].step + 1, changes[i - 1].step);
            EXPECT_GE(changes[i].at - changes[i - 1].at, 3.0);
        }
    expectApart(changes, 1.0);
}

TEST(AdaptiveQualityTest, AMachineOnTheEdgeTriesTheStepAboveLessAndLessOften) {
    // Step 1 holds 60 fps under vsync; step 0 runs at 40 (plainly slow, nowhere near the target a
    // step up must reach) or at 56 (not slow enough to leave a step it has held, but just short of
    // that target).
    struct Case {
        double above;
        std::size_t tries;  // at least, in four minutes
        double firstWait;   // at least, between the first two tries
    };
    for (const Case& c : {Case{0.025, 2, 60.0}, Case{0.018, 3, 0.0}}) {
        SCOPED_TRACE(1.0 / c.above);
        AdaptiveQuality q(3, 1);
        const auto changes = run(q, 240, machine({c.above, kTarget, 0.012}));
        expectApart(changes, 1.0);
        std::vector<double> tries;  // when it stepped up to 0
        for (const Change& change : changes) {
            EXPECT_LE(change.step, 1u) << "never falls below the step that holds";
            if (change.step == 0) tries.push_back(change.at);
        }
        ASSERT_GE(tries.size(), c.tries);
        EXPECT_GE(tries[1] - tries[0], c.firstWait) << "a try nowhere near the target waits over a minute";
        for (std::size_t i = 2; i < tries.size(); ++i)
            EXPECT_GT(tries[i] - tries[i - 1], tries[i - 1] - tries[i - 2]) << "each failed try waits longer";
        EXPECT_LE(tries.size(), 6u) << "a few tries in four minutes, not a flicker";
        EXPECT_EQ(q.step(), 1u);
    }
}

TEST(AdaptiveQualityTest, SeriesThatMustNotMoveIt) {
    struct Case {
        const char* name;
        std::size_t start;
        double (*frame)(std::size_t step, double t);
    };
    const Case cases[] = {
        {"a hitch every second (a load, a first shader use)", 0,
         [](std::size_t, double t) { return t - double(int(t)) < 0.02 ? 0.25 : kTarget; }},
        {"just inside the slow limit", 1, [](std::size_t, double) { return kTarget * 1.08; }},
        {"the cheapest step, still slow", 3, [](std::size_t, double) { return 0.1; }},
        {"the best step, fast", 0, [](std::size_t, double) { return 0.004; }},
    };
    for (const Case& c : cases) {
        AdaptiveQuality q(4, c.start);
        EXPECT_TRUE(run(q, 20, c.frame).empty()) << c.name;
        EXPECT_EQ(q.step(), c.start) << c.name;
    }
    AdaptiveQuality idle(4, 2);  // frames without an interval (nothing drawn) are no evidence
    for (int i = 0; i < 10000; ++i) EXPECT_FALSE(idle.addFrame(0));
    EXPECT_EQ(idle.step(), 2u);
}

TEST(AdaptiveQualityTest, SettlesWhereTheFramesHoldSixtyASecondWithAndWithoutVsync) {
    using Tuning = AdaptiveQuality::Tuning;
    struct Case {
        const char* name;
        Tuning tuning;
        std::vector<double> costs;  // the interval each step shows (under vsync: whole periods)
        std::size_t start, settlesAt;
        double leastFps;  // over the last 60 s, trials included
    };
    const Case cases[] = {
        {"no vsync: 58 fps is short of 60", Tuning::uncapped(), {0.020, 0.0172, 0.0155, 0.011}, 0, 2, 60},
        {"no vsync: room shows as speed", Tuning::uncapped(), {0.020, 0.0172, 0.0155, 0.011}, 3, 2, 60},
        {"no vsync: the best step, fast", Tuning::uncapped(), {0.012, 0.008}, 1, 0, 80},
        {"vsync at 60 Hz: on time is on target", Tuning::capped(1.0 / 60), {1.0 / 30, 1.0 / 60, 1.0 / 60}, 2, 1, 55},
        {"vsync at 144 Hz: 72 fps is enough", Tuning::capped(1.0 / 144), {3.0 / 144, 2.0 / 144, 1.0 / 144}, 2, 1, 65},
        {"vsync at 30 Hz: a frame a period is all there is",
         Tuning::capped(1.0 / 30),
         {1.0 / 30, 1.0 / 30},
         0,
         0,
         29.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdaptiveQuality q(c.costs.size(), c.start, c.tuning);
        run(q, 60, machine(c.costs));
        double atSettled = 0, fed = 0;
        long frames = 0;
        for (; fed < 60; ++frames) {
            const double dt = c.costs[q.step()];
            fed += dt;
            if (q.step() == c.settlesAt) atSettled += dt;
            q.addFrame(dt);
        }
        EXPECT_EQ(q.step(), c.settlesAt);
        EXPECT_GE(atSettled / fed, 0.9) << "time spent at the step that holds";
        EXPECT_GE(double(frames) / fed, c.leastFps);
    }
}

TEST(AdaptiveQualityTest, TheGameLadderRunsFromHighToTheCheapestTier) {
    const auto ladder = qualityLadder();
    ASSERT_GE(ladder.size(), qualityTiers().size());
    EXPECT_EQ(qualityTiers()[ladder.front().tier].name, "high");
    EXPECT_FLOAT_EQ(ladder.front().scale, 1.f);
    EXPECT_EQ(qualityTiers()[ladder.back().tier].name, "lowest");
    for (std::size_t i = 1; i < ladder.size(); ++i) {
        const bool cheaper = ladder[i].tier > ladder[i - 1].tier || ladder[i].scale < ladder[i - 1].scale;
        EXPECT_TRUE(cheaper) << "step " << i << " is no cheaper than the one before";
    }
}

TEST(AdaptiveQualityTest, AutoStartsWhereTheRendererAndItsCoresPointTo) {
    struct Case {
        const char* renderer;
        unsigned cores;
        const char* tier;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 7, "low"}, Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 2, "lowest"},
          Case{"Google SwiftShader", 1, "lowest"}, Case{"AMD Radeon RX 6600 (radeonsi, navi23)", 2, "high"},
          Case{"AMD Radeon RX 6600 (radeonsi, navi23)", 16, "high"}})
        EXPECT_EQ(qualityTiers()[startingTier(c.renderer, c.cores)].name, c.tier) << c.renderer << ", " << c.cores;
}

// Level 28 at auto on a software renderer, as the game before this controller measured it while
// it swung between 63 % and 50 % every few seconds; the frames do not depend on the step here, so
// the swings in them are what a controller must ride out rather than follow.
TEST(AdaptiveQualityTest, TheMeasuredLevel28SeriesSettles) {
    struct Case {
        const char* file;
        unsigned cores;
        bool sharp;  // the series holds 30 frames a second at the floor step
    };
    // Seven cores ran at 60-75 fps; two, on a machine busy with other work, at about 26.
    for (const Case& c :
         {Case{"level28-auto-7cores-frames.txt", 7, true}, Case{"level28-auto-2cores-frames.txt", 2, false}}) {
        SCOPED_TRACE(c.file);
        const std::vector<double> frames = recordedFrames(c.file);
        ASSERT_GT(frames.size(), 1000u) << "the recorded series is missing";
        const auto ladder = qualityLadder();
        AdaptiveQuality q = gameController(ladderStepOf(ladder, startingTier("llvmpipe", c.cores)));
        std::vector<Change> changes;
        double at = 0;
        for (int round = 0; round < 3; ++round)  // three times over: several minutes
            for (double dt : frames) {
                at += dt;
                if (q.addFrame(dt)) changes.push_back({at, q.step()});
            }
        constexpr double kSettle = 30;
        int late = 0;
        for (const Change& change : changes) {
            if (c.sharp) {
                EXPECT_GE(ladder[change.step].scale, 0.625f - 1e-4f) << "blurred past 62.5 % at " << change.at << " s";
            }
            late += change.at > kSettle ? 1 : 0;
        }
        EXPECT_LE(late, int((at - kSettle) / 60.0)) << "changes after settling, over " << at - kSettle << " s";
    }
}

// Past the floor step the picture gets blurry: auto goes there only for a frame rate under 30,
// and comes back as soon as the floor step holds 30 again.
TEST(AdaptiveQualityTest, BlursPastTheFloorOnlyToKeepThirtyFrames) {
    const auto ladder = qualityLadder();
    const std::size_t floor = floorStep(ladder);
    ASSERT_LT(floor + 1, ladder.size());
    EXPECT_LE(ladder[floor].scale, 0.625f);
    EXPECT_GT(ladder[floor - 1].scale, 0.625f);
    struct Case {
        const char* name;
        double floorCost, belowCost;
        bool blurs;
    };
    const Case cases[] = {
        {"40 fps at the floor: stays sharp", 0.025, 0.012, false},
        {"25 fps at the floor: goes below", 0.040, 0.024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdaptiveQuality q = gameController(floor - 1);
        const auto changes = run(q, 240, [&](std::size_t step, double) {
            return step < floor ? c.floorCost * 1.3 : step == floor ? c.floorCost : c.belowCost;
        });
        EXPECT_EQ(q.step() > floor, c.blurs);
        EXPECT_LE(changes.size(), 6u) << "a try up from below every so often, then fewer";
        EXPECT_TRUE(changes.empty() || changes.back().at < 90) << "settled within a minute and a half";
    }
}

// A try up that fails makes the next one wait long, but not when the picture below has become
// clearly cheaper since (the car has left the busy street): then it tries again within seconds.
TEST(AdaptiveQualityTest, AFailedTryIsRetriedEarlyOnceThePictureGetsCheaper) {
    AdaptiveQuality q(3, 1, AdaptiveQuality::Tuning::uncapped());
    const auto busyThenQuiet = [](std::size_t step, double t) {
        const double load = t < 20 ? 1.0 : 0.6;
        return load * (step == 0 ? 0.018 : step == 1 ? 0.0125 : 0.009);
    };
    const auto changes = run(q, 30, busyThenQuiet);
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes[0].step, 0u) << "the first try";
    EXPECT_EQ(changes[1].step, 1u) << "fails at once";
    double backUp = 0;
    for (const Change& c : changes)
        if (c.at > 20 && c.step == 0 && backUp == 0) backUp = c.at;
    EXPECT_GT(backUp, 20);
    EXPECT_LT(backUp, 26) << "the try after the load went waited for the failed one's long wait";
    EXPECT_EQ(q.step(), 0u);
}

// On a software renderer the tier above the cheapest costs half as much again at the same scale,
// on top of its larger scale: level 28 on two cores runs 23 ms frames at lowest and 44 ms at low.
// Trying that step up costs a hitch and the memory of a second tier, so it is tried only where
// its frames would fit; a machine with the room still goes up and stays.
TEST(AdaptiveQualityTest, ADearerTierAboveIsTriedOnlyWhereItsFramesWouldFit) {
    const auto ladder = qualityLadder();
    const std::size_t lowest = ladderStepOf(ladder, *findTier("lowest"));
    const std::size_t floor = floorStep(ladder);
    ASSERT_EQ(floor + 1, lowest) << "the floor step is low's last, right above lowest";
    struct Case {
        const char* name;
        double lowestCost, lowCost;
        bool knowsTierCosts;
        bool triesLow, endsAtLow;
    };
    const Case cases[] = {
        {"level 28 on two cores", 0.0228, 0.044, true, false, false},
        {"the same without the tiers' costs: a doomed try", 0.0228, 0.044, false, true, false},
        {"a machine with room for low", 0.012, 0.024, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdaptiveQuality::Tuning t = AdaptiveQuality::Tuning::uncapped();
        t.floorStep = floor;
        if (c.knowsTierCosts) t.upCosts = softwareTierUpCosts(ladder);
        AdaptiveQuality q(ladder.size(), lowest, t);
        const auto changes = run(q, 120, [&](std::size_t step, double) {
            return step > floor ? c.lowestCost : step == floor ? c.lowCost : c.lowCost * 1.5;
        });
        const bool triedLow =
            std::any_of(changes.begin(), changes.end(), [&](const Change& ch) { return ch.step <= floor; });
        EXPECT_EQ(triedLow, c.triesLow);
        EXPECT_EQ(q.step() == floor, c.endsAtLow);
    }
}
