// The OpenAL mirror of audio sources, on the loopback device every machine has: voices follow
// the sources' play state, position, pitch and volume; the listener rides the main camera; and
// the sources' own state is the same with or without a device.
#include <cmath>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/render/Camera.h"
#include "support/TestSupport.h"

namespace {

using platform::AudioClip;
using platform::AudioClipHandle;
using platform::AudioDevice;
using platform::AudioSource;
using platform::Entity;
using platform::Vec3;

// A one-second tone, cheaper than the catalogue.
AudioClipHandle toneClip(float seconds = 1.f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    // The length is cut to whole samples: at 0.3 seconds the clip holds 0.3 times the sample rate,
    // fraction dropped.
    clip->samples.resize(std::size_t(seconds * float(clip->sampleRate)));
    // Each sample moves the sine on by 0.1 radians, about 63 samples per period. The peak of 8000
    // stays well inside the 16-bit range, so the cast can't overflow.
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = std::int16_t(8000.0 * std::sin(double(i) * 0.1));
    return clip;
}

class AudioDeviceTest : public testing_support::EngineFixture {
protected:
    // The engine belongs to the base class and is constructed first, so the device is already a
    // system when a test loads its scene.
    AudioDevice& device = engine.addSystem<AudioDevice>(AudioDevice::Output::Silent);
    AudioClipHandle tone = toneClip();

    // A scene with a listener camera at the origin and one source on "Speaker".
    AudioSource& loadSpeaker(Vec3 position, bool positional = true) {
        // The builder captures the arguments by reference and the speaker is looked up right
        // after, so the scene has to be built before loadScene returns.
        loadScene("AudioFixture", [&](platform::Scene& s) {
            Entity& cam = s.createEntity("Camera");
            // The tag and the Camera component make this the main camera, whose position the
            // listener takes.
            cam.setTag("MainCamera");
            cam.addComponent<platform::Camera>();
            Entity& speaker = s.createEntity("Speaker");
            speaker.transform().setPosition(position);
            AudioSource& src = speaker.addComponent<AudioSource>();
            src.clip = tone;
            src.spatialBlend = positional ? 1.f : 0.f;
        });
        return *platform::findByName("Speaker")->getComponent<AudioSource>();
    }
    // A missing voice fails the test but yields a default state, so the caller's remaining checks
    // run without reading an empty optional. Call it after a frame, since that is when the device
    // picks up changes to a source.
    AudioDevice::VoiceState voice(const AudioSource& s) {
        auto state = device.voiceState(s);
        EXPECT_TRUE(state.has_value());
        return state.value_or(AudioDevice::VoiceState{});
    }
};

TEST_F(AudioDeviceTest, SilentOutputRunsOnTheLoopbackDevice) { EXPECT_EQ(device.kind(), AudioDevice::Kind::Loopback); }

TEST_F(AudioDeviceTest, VoiceMirrorsTheSourceSettings) {
    // Without OpenAL there are no voices to compare, so the voice tests skip. The kind test above
    // has no such guard and fails instead.
    if (device.kind() == AudioDevice::Kind::None) GTEST_SKIP() << "no OpenAL";
    AudioSource& src = loadSpeaker({3.f, 1.f, 7.f});
    src.loop = true;
    src.volume = 0.4f;
    src.pitch = 1.5f;
    src.minDistance = 5.f;
    src.maxDistance = 200.f;
    src.play();
    runFrames(1);
    const auto v = voice(src);
    EXPECT_TRUE(v.playing);
    EXPECT_TRUE(v.looping);
    EXPECT_TRUE(v.positional);
    EXPECT_FLOAT_EQ(v.gain, 0.4f);
    EXPECT_FLOAT_EQ(v.pitch, 1.5f);
    EXPECT_FLOAT_EQ(v.referenceDistance, 5.f);
    EXPECT_FLOAT_EQ(v.maxDistance, 200.f);
    EXPECT_NEAR(v.position.x, 3.f, 1e-5f);
    EXPECT_NEAR(v.position.z, 7.f, 1e-5f) << "forward stays forward through the handedness flip";

    // Changed while the voice plays: the next frame must carry the new volume and position over
    // without another play call.
    src.volume = 0.9f;
    src.entity().transform().setPosition({-2.f, 0.f, 4.f});
    runFrames(1);
    EXPECT_FLOAT_EQ(voice(src).gain, 0.9f);
    EXPECT_NEAR(voice(src).position.x, -2.f, 1e-5f);
    EXPECT_FALSE(logs.contains("OpenAL reported")) << "every call was valid";
}

TEST_F(AudioDeviceTest, FlatSourcesIgnoreTheirPosition) {
    if (device.kind() == AudioDevice::Kind::None) GTEST_SKIP() << "no OpenAL";
    // Placed far from the origin on purpose, so a position leaking through to the voice would show
    // up against the expected zero.
    AudioSource& src = loadSpeaker({50.f, 0.f, 50.f}, false);
    src.play();
    runFrames(1);
    EXPECT_FALSE(voice(src).positional);
    EXPECT_EQ(voice(src).position, Vec3(0.f));
}

TEST_F(AudioDeviceTest, OneShotStopsWithItsSourceAndRestartsFromTheTop) {
    if (device.kind() == AudioDevice::Kind::None) GTEST_SKIP() << "no OpenAL";
    AudioSource& src = loadSpeaker({0.f, 0.f, 2.f});
    src.play();
    // 30 frames of 1/60 s are 0.5 s into the one-second tone. The 40 after them bring the total to
    // about 1.17 s, past its end.
    runFrames(30);
    EXPECT_TRUE(voice(src).playing);
    EXPECT_NEAR(voice(src).offsetSeconds, 0.5f, 0.05f) << "the loopback mixes as time passes";
    runFrames(40);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_FALSE(voice(src).playing);

    // The source ran out by itself, so playing it again must begin at zero: one frame later the
    // offset is about 0.017 s, below the 0.05 limit.
    src.play();
    runFrames(1);
    EXPECT_TRUE(voice(src).playing);
    EXPECT_LT(voice(src).offsetSeconds, 0.05f);
}

TEST_F(AudioDeviceTest, WorldSoundsHoldWhileTheGameIsPausedAndMusicPlaysOn) {
    if (device.kind() == AudioDevice::Kind::None) GTEST_SKIP() << "no OpenAL";
    for (const bool positional : {true, false}) {
        SCOPED_TRACE(positional ? "world sound" : "flat sound");
        AudioSource& src = loadSpeaker({0.f, 0.f, 2.f}, positional);
        src.loop = true;
        src.play();
        runFrames(6);
        // The flat and the positional source get the same pause; only the positional one should
        // hold.
        platform::Time::setTimeScale(0.f);
        runFrames(1);
        // Taken after one paused frame, so the later comparison covers paused time alone.
        const float heldAt = src.time();
        // Half a second passes for the device although game time stands still. A flat source goes
        // from about 0.12 s to 0.62 s, short of the one-second loop point, so the plain
        // greater-than check is not upset by a wrap.
        runFrames(30);
        EXPECT_EQ(voice(src).playing, !positional);
        if (positional)
            EXPECT_FLOAT_EQ(src.time(), heldAt);
        else
            EXPECT_GT(src.time(), heldAt + 0.4f);
        // The time scale is static and would carry over into the next pass of the loop, so it is
        // restored each time.
        platform::Time::setTimeScale(1.f);
        runFrames(1);
        EXPECT_TRUE(voice(src).playing);
        EXPECT_TRUE(src.isPlaying());
    }
    // A world sound started during the pause is heard once the game goes on.
    AudioSource& src = loadSpeaker({0.f, 0.f, 2.f});
    // Paused before the play call, so the voice has had no running frame when the source starts.
    platform::Time::setTimeScale(0.f);
    src.play();
    runFrames(3);
    EXPECT_FALSE(voice(src).playing);
    platform::Time::setTimeScale(1.f);
    runFrames(1);
    EXPECT_TRUE(voice(src).playing);
}

TEST_F(AudioDeviceTest, PlayStartsWhereTheTimeWasSet) {
    if (device.kind() == AudioDevice::Kind::None) GTEST_SKIP() << "no OpenAL";
    AudioSource& src = loadSpeaker({0.f, 0.f, 2.f});
    src.loop = true;
    // Set before play, which must keep this time rather than start from zero.
    src.setTime(0.6f);
    src.play();
    EXPECT_FLOAT_EQ(src.time(), 0.6f);
    runFrames(1);
    // The voice is read one frame after the start, so the target is 0.6 plus about 0.017. The
    // tolerance is little more than one frame.
    EXPECT_NEAR(voice(src).offsetSeconds, 0.6f + 1.f / 60.f, 0.02f);
    src.setTime(0.1f);  // seeking while playing
    runFrames(1);
    EXPECT_NEAR(voice(src).offsetSeconds, 0.1f + 1.f / 60.f, 0.02f);
}

TEST_F(AudioDeviceTest, VoicesGoAwayWithTheirSources) {
    if (device.kind() == AudioDevice::Kind::None) GTEST_SKIP() << "no OpenAL";
    AudioSource& src = loadSpeaker({0.f, 0.f, 2.f});
    src.play();
    runFrames(1);
    EXPECT_EQ(device.voiceCount(), 1u);

    src.entity().setActive(false);
    runFrames(1);
    EXPECT_EQ(device.voiceCount(), 0u);
    src.entity().setActive(true);
    // Played explicitly after the entity is active again; the test does not rely on activation
    // resuming the sound.
    src.play();
    runFrames(1);
    EXPECT_TRUE(voice(src).playing);

    platform::destroy(src.entity());
    // Two frames leave room for the entity to go first and the device to notice afterwards. The
    // source reference is dead from here on, so only the device is asked.
    runFrames(2);
    EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(AudioDeviceTest, ZeroPitchHoldsTheVoice) {
    if (device.kind() == AudioDevice::Kind::None) GTEST_SKIP() << "no OpenAL";
    AudioSource& src = loadSpeaker({0.f, 0.f, 2.f});
    src.loop = true;
    src.play();
    runFrames(1);
    // The voice stops while the source still counts as playing. The two flags answer different
    // questions, so neither can stand in for the other.
    src.pitch = 0.f;
    runFrames(1);
    EXPECT_FALSE(voice(src).playing);
    EXPECT_TRUE(src.isPlaying());
    src.pitch = 1.f;
    runFrames(1);
    EXPECT_TRUE(voice(src).playing);
}

TEST_F(AudioDeviceTest, ListenerRidesTheMainCameraAndMotionFeedsDoppler) {
    if (device.kind() == AudioDevice::Kind::None) GTEST_SKIP() << "no OpenAL";
    AudioSource& src = loadSpeaker({0.f, 0.f, 10.f});
    src.loop = true;
    src.dopplerLevel = 0.5f;
    src.play();
    platform::findByName("Camera")->transform().setPosition({1.f, 2.f, -3.f});
    runFrames(1);
    EXPECT_NEAR(device.listenerPosition().z, -3.f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        // The device has to work out speed from movement between frames: 10/60 m in 1/60 s is 10
        // m/s, and the level of 0.5 halves that to 5.
        src.entity().transform().translate({0.f, 0.f, 10.f / 60.f});  // 10 m/s forward
        runFrames(1);
    }
    EXPECT_NEAR(voice(src).velocity.z, 5.f, 0.1f) << "10 m/s scaled by the Doppler level";
    src.dopplerLevel = 0.f;
    // A jump of 1 m in one frame would be 60 m/s, so a velocity of exactly zero shows that the
    // level cancels the motion fully.
    src.entity().transform().translate({0.f, 0.f, 1.f});
    runFrames(1);
    EXPECT_EQ(voice(src).velocity, Vec3(0.f));
}

// The sources' state must not depend on whether a device mirrors them.
struct SourceTrace {
    // Both lists hold two entries per frame, Loop first and then Once, so 40 frames give 80
    // entries and the last one belongs to the one-shot.
    std::vector<bool> playing;
    std::vector<float> time;
};

// Builds its own engine and drops it on return, so the two runs share no scene or source. The
// device is the only difference between them.
SourceTrace traceLoopAndOneShot(bool withDevice) {
    platform::Engine engine;
    engine.addSystem<platform::PreferenceStore>();
    if (withDevice) engine.addSystem<AudioDevice>(AudioDevice::Output::Silent);
    // Short enough for both endings to occur within 40 frames, about 0.67 s: the one-shot ends
    // after some 18 frames, and the loop at pitch 1.3 wraps about every 14.
    const AudioClipHandle clip = toneClip(0.3f);
    engine.scenes().registerScene("Trace", [&](platform::Scene& s) {
        AudioSource& loop = s.createEntity("Loop").addComponent<AudioSource>();
        loop.clip = clip;
        loop.loop = true;
        loop.pitch = 1.3f;
        loop.playOnAwake = true;
        AudioSource& once = s.createEntity("Once").addComponent<AudioSource>();
        once.clip = clip;
        once.playOnAwake = true;
    });
    engine.loadScene("Trace");
    SourceTrace trace;
    for (int i = 0; i < 40; ++i) {
        engine.frame(1.0 / 60.0);
        for (const char* name : {"Loop", "Once"}) {
            const AudioSource* s = platform::findByName(name)->getComponent<AudioSource>();
            trace.playing.push_back(s->isPlaying());
            trace.time.push_back(s->time());
        }
    }
    return trace;
}

TEST(AudioSourceState, SameWithAndWithoutADevice) {
    const SourceTrace silent = traceLoopAndOneShot(false);
    const SourceTrace mirrored = traceLoopAndOneShot(true);
    EXPECT_EQ(silent.playing, mirrored.playing);
    // Exact float equality is intended. Both runs do the same arithmetic on the same steps, so any
    // difference means the device wrote back into a source.
    EXPECT_EQ(silent.time, mirrored.time);
    EXPECT_FALSE(silent.playing.back()) << "the one-shot finished";
}

}  // namespace
