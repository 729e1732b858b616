// The synthesised catalogue: every clip audible but not clipping, loops without a click at the
// seam, one-shots that start and end in silence, and the same samples on every run.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Sounds.h"
#include "platform/audio/ClipLibrary.h"
#include "support/TestSupport.h"

namespace {

using platform::AudioClip;
namespace clips = content::clips;

// Synthesised once, on the first call, and then shared by the tests. The vector lives until the
// program ends, so references handed out by clipNamed stay valid in any test.
const std::vector<AudioClip>& catalogue() {
    static const std::vector<AudioClip> all = content::synthesiseClips();
    return all;
}

// A linear search by name. A missing clip throws with its name in the message, so the test fails
// there instead of going on with a null pointer.
const AudioClip& clipNamed(std::string_view name) {
    for (const AudioClip& c : catalogue())
        if (c.name == name) return c;
    throw std::runtime_error("no clip " + std::string(name));
}

// The sample is widened to int before abs, so -32768 gives 32768 without overflow and comes out a
// hair above 1.
float fullScale(int sample) { return float(std::abs(sample)) / 32767.f; }

// The squares are summed in double because a float would lose small terms over a long clip. An
// empty clip would divide zero by zero, so callers check for samples first.
float rms(const AudioClip& c) {
    double sum = 0;
    for (auto s : c.samples) sum += double(s) * double(s);
    return float(std::sqrt(sum / double(c.samples.size())) / 32767.0);
}

// The largest step between neighbouring samples within 64 samples either side of the loop
// point, the seam itself left out: a click is a step far larger than its neighbours.
int largestStepNearSeam(const AudioClip& c) {
    const auto& s = c.samples;
    const std::size_t n = s.size();
    int largest = 0;
    // At k = 64 this reads s[n - 65] and s[64], so a clip needs at least 65 samples; with fewer,
    // the unsigned index would wrap round.
    for (std::size_t k = 1; k <= 64; ++k) {
        largest = std::max(largest, std::abs(s[n - k] - s[n - k - 1]));
        largest = std::max(largest, std::abs(s[k] - s[k - 1]));
    }
    return largest;
}

struct ClipCase {
    std::string_view name;
    bool loop;
    float maxSeconds;
};

// One row for each clip of the catalogue, with its longest allowed length. The loop flag decides
// which of the two edge tests a clip goes through.
const ClipCase kCases[] = {
    {clips::kEngineLowAccel, true, 2.f},  {clips::kEngineLowDecel, true, 2.f}, {clips::kEngineHighAccel, true, 2.f},
    {clips::kEngineHighDecel, true, 2.f}, {clips::kSkid, true, 2.f},           {clips::kPoliceSiren, true, 4.f},
    {clips::kMusic, true, 12.f},          {clips::kBeep, false, 0.5f},         {clips::kStarJingle, false, 1.5f},
};

TEST(Synth, EveryClipIsAudibleWithoutClipping) {
    // Each row's clip is looked up below, so with equal counts a newly added clip fails here until
    // it gets a row.
    ASSERT_EQ(catalogue().size(), std::size(kCases));
    for (const ClipCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name));
        const AudioClip& clip = clipNamed(c.name);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LE(clip.lengthSeconds(), c.maxSeconds);
        int peak = 0;
        for (auto s : clip.samples) peak = std::max(peak, std::abs(int(s)));
        // The loudest sample must lie between 0.4 and 0.75 of full scale, roughly 13107 to 24575.
        EXPECT_GE(fullScale(peak), 0.4f);
        EXPECT_LE(fullScale(peak), 0.75f) << "leaves headroom for several sounds at once";
        // The peak alone would let through a clip that is one loud tick and otherwise silent; the
        // mean level over the whole clip rules that out.
        EXPECT_GE(rms(clip), 0.03f);
    }
}

TEST(Synth, LoopsJoinWithoutAClick) {
    for (const ClipCase& c : kCases) {
        if (!c.loop) continue;
        SCOPED_TRACE(std::string(c.name));
        const AudioClip& clip = clipNamed(c.name);
        // A looping player goes from the last sample straight to the first, so this difference is
        // the step heard at the seam.
        const int seam = std::abs(clip.samples.front() - clip.samples.back());
        // The limit follows the clip's own steps: with a largest nearby step of 200 the seam may
        // be 330. The extra 30 keeps a nearly flat stretch from failing over a few units.
        EXPECT_LE(float(seam), 1.5f * float(largestStepNearSeam(clip)) + 30.f);
    }
}

TEST(Synth, OneShotsStartAndEndInSilence) {
    for (const ClipCase& c : kCases) {
        if (c.loop) continue;
        SCOPED_TRACE(std::string(c.name));
        const AudioClip& clip = clipNamed(c.name);
        // One hundredth of full scale is about 327 units.
        EXPECT_LE(fullScale(clip.samples.front()), 0.01f);
        EXPECT_LE(fullScale(clip.samples.back()), 0.01f);
    }
}

TEST(Synth, BeepSoundsAtItsPitch) {
    const AudioClip& beep = clipNamed(clips::kBeep);
    // Only the first tenth of a second is examined, 800 samples at a rate of 8000. The clip must
    // be at least that long, as the loop doesn't check its size.
    const std::size_t window = std::size_t(0.1f * float(beep.sampleRate));
    int crossings = 0;
    for (std::size_t i = 1; i < window; ++i)
        if ((beep.samples[i - 1] < 0) != (beep.samples[i] < 0)) ++crossings;
    // A tone changes sign twice per cycle: 209 changes in 0.1 s give 209 / 2 / 0.1 = 1045 Hz. One
    // change more or less moves the result by 5 Hz, so the tolerance of 40 allows about eight.
    const float hz = float(crossings) / 2.f / 0.1f;
    EXPECT_NEAR(hz, 1046.5f, 40.f);
}

TEST(Synth, SameSamplesEveryRun) {
    const std::vector<AudioClip> again = content::synthesiseClips();
    ASSERT_EQ(again.size(), catalogue().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, catalogue()[i].name);
        // Compared as one bool, so a failure prints the clip's name and not thousands of samples.
        EXPECT_TRUE(again[i].samples == catalogue()[i].samples) << again[i].name;
    }
}

class ClipLibraryTest : public testing_support::EngineFixture {};

TEST_F(ClipLibraryTest, FindsClipsOfTheRunningEngineByName) {
    EXPECT_FALSE(platform::ClipLibrary::find(clips::kBeep)) << "no library installed yet";
    engine.addSystem<platform::ClipLibrary>(content::synthesiseClips);
    const platform::AudioClipHandle music = platform::ClipLibrary::find(clips::kMusic);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name, clips::kMusic);
    EXPECT_EQ(music, platform::ClipLibrary::find(clips::kMusic)) << "made once, shared";
    // Cleared so that the name found below can only come from the failed lookup.
    logs.clear();
    EXPECT_FALSE(platform::ClipLibrary::find("no_such_sound"));
    EXPECT_TRUE(logs.contains("no_such_sound"));
}

TEST_F(ClipLibraryTest, ANameMadeTwiceKeepsItsFirstClipAndNoMakerMeansSilence) {
    auto clip = [](std::string_view name, int sampleRate) {
        AudioClip c;
        c.name = std::string(name);
        c.sampleRate = sampleRate;
        // The samples don't matter here; the sample rate is what tells the two clips called "a"
        // apart.
        c.samples.assign(100, 1);
        return c;
    };
    const platform::ClipLibrary twice([&] {
        return std::vector<AudioClip>{clip("a", 8000), clip("b", 8000), clip("a", 22050)};
    });
    // Three clips go in under two names. The rate of 8000 shows that the first "a" was kept and
    // the one at 22050 dropped.
    ASSERT_EQ(twice.all().size(), 2u);
    EXPECT_EQ(twice.get("a")->sampleRate, 8000);

    // The maker is default-constructed and holds no function, so the library has to cope with
    // having nothing to call.
    engine.addSystem<platform::ClipLibrary>(platform::ClipMaker{});
    EXPECT_FALSE(platform::ClipLibrary::find(clips::kMusic)) << "a game that hands in no sounds plays silence";
}

}  // namespace
