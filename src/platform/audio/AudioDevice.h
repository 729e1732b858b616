// Renders the AudioSource components through OpenAL Soft: one voice per active source, the
// listener on the main camera. The components stay the truth; this only mirrors them. With no
// sound card, or when asked to be silent, it runs on OpenAL's loopback device, which keeps real
// source state and renders into a scratch buffer that nobody hears.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

class AudioDevice : public EngineSystem {
public:
    enum class Output { Speakers, Silent };
    enum class Kind { Speakers, Loopback, None };

    explicit AudioDevice(Output output = Output::Silent);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Kind kind() const { return kind_; }

    // What OpenAL holds for a source's voice, read back from the library (tests, debugging).
    struct VoiceState {
        bool playing = false;
        bool looping = false;
        bool positional = false;
        float gain = 0.f;
        float pitch = 0.f;
        float offsetSeconds = 0.f;
        float referenceDistance = 0.f;
        float maxDistance = 0.f;
        Vec3 position{0.f};  // world space
        Vec3 velocity{0.f};  // world space, Doppler level applied
    };
    std::optional<VoiceState> voiceState(const AudioSource& source) const;
    std::size_t voiceCount() const { return voices_.size(); }
    Vec3 listenerPosition() const;

    // Holds the sound card's mixing while the game is in the background; sources keep their state.
    void setPaused(bool paused);
    // A muted bus plays at no volume; its sources keep their state and carry on underneath.
    void setMuted(AudioBus bus, bool muted);
    bool muted(AudioBus bus) const { return muted_[std::size_t(bus)]; }

    void afterFrame() override;

private:
    struct Voice {
        Ref<AudioSource> source;
        unsigned id = 0;
        const AudioClip* clip = nullptr;
        std::uint64_t cue = 0;
        Vec3 lastPosition{0.f};
        bool hasLastPosition = false;
        std::uint64_t pass = 0;  // the last sync that saw its source
    };
    struct Buffer {
        AudioClipHandle clip;  // keeps the samples' owner alive while the buffer exists
        unsigned id = 0;
    };
    bool makeCurrent() const;
    bool openSpeakers();
    bool openLoopback();
    void close();
    void syncListener(float dt);
    void syncVoice(Voice& voice, const AudioSource& source, float dt);
    unsigned bufferFor(const AudioClipHandle& clip);
    void renderLoopback(float dt);

    Kind kind_ = Kind::None;
    std::array<bool, 2> muted_{};
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT of the loopback device
    int loopbackRate_ = 8000;        // nobody hears the loopback: mix as few samples as keep offsets true
    std::vector<std::int16_t> scratch_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    Vec3 listenerLast_{0.f};
    bool listenerHasLast_ = false;
    bool reportedError_ = false;
    std::uint64_t pass_ = 0;
};

}  // namespace platform
