// OpenAL mirror of the audio sources. The world is left-handed and OpenAL right-handed, so z
// flips on the way in and out.
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/QuietDeviceProbe.h"
#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

// Mirrors the active audio sources into OpenAL voices once a frame. The constructor settles for
// speakers, a loopback device or no mixer at all, and makeCurrent turns the per-frame work and the
// queries away when there is none. afterFrame places the listener, brings each live source's voice
// into line, drops the voices it did not reach, and on loopback mixes the elapsed time into a
// scratch buffer. State flows one way, from source to voice; the read-back methods report what
// OpenAL holds.
constexpr float kSpeedOfSound = 343.3f;
// Velocities come from position changes; a teleport would otherwise shriek for a frame.
constexpr float kMaxDopplerSpeed = 0.5f * kSpeedOfSound;
constexpr float kMinPitch = 0.01f;  // below this a voice is held paused, as it would be inaudible
constexpr float kMaxPitch = 8.f;
constexpr float kMaxRenderSeconds = 0.1f;  // the loopback never mixes more than a clamped frame

// A context's attributes, ended: the game uses no effects (reverb, echo), and voices without
// effect sends take 0.8 MB less. The browser's OpenAL knows no such hint and refuses it.
std::vector<ALCint> contextAttributes(std::vector<ALCint> attributes) {
#ifndef __EMSCRIPTEN__
    attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0});
#endif
    attributes.push_back(0);
    return attributes;
}

// Flipping z is its own inverse, so fromAl undoes this exactly: (1, 2, 3) becomes (1, 2, -3) and
// back.
Vec3 toAl(const Vec3& v) { return {v.x, v.y, -v.z}; }
Vec3 fromAl(const Vec3& v) { return {v.x, v.y, -v.z}; }

// Too fast a move keeps its direction and loses only speed: 10 units in 0.02 s would be 500 a
// second and comes out as 171.65. At that limit a source rushing at a still listener sounds at
// most twice its pitch, 343.3 / (343.3 - 171.65), before its own Doppler level is applied. A zero
// step gives no velocity instead of a division by zero.
Vec3 velocityOf(const Vec3& now, const Vec3& before, float dt) {
    if (dt <= 0.f) return Vec3(0.f);
    Vec3 v = (now - before) / dt;
    const float speed = glm::length(v);
    if (speed > kMaxDopplerSpeed) v *= kMaxDopplerSpeed / speed;
    return v;
}

ALint stateOf(ALuint id) {
    ALint state = AL_INITIAL;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

AudioDevice::AudioDevice(Output output) {
    // A failed attempt at the speakers leaves device_ and context_ null, so the loopback can be
    // tried on the same fields.
    if (output == Output::Speakers && openSpeakers()) {
        kind_ = Kind::Speakers;
    } else {
        if (output == Output::Speakers) log::info("no sound device found; sound runs silent");
        if (openLoopback()) {
            kind_ = Kind::Loopback;
        } else {
            log::warning("OpenAL loopback device unavailable; sound state is kept without a mixer");
            kind_ = Kind::None;
        }
    }
    // The calls below act on the current context, and without a mixer there is none.
    if (kind_ == Kind::None) return;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(1.f);
    alSpeedOfSound(kSpeedOfSound);
}

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::openSpeakers() {
    {
        // The inner block ends the probe's life right after the device is opened, before anything
        // else is logged.
        const QuietDeviceProbe quiet;
        device_ = alcOpenDevice(nullptr);
    }
    if (!device_) return false;
    context_ = alcCreateContext(device_, contextAttributes({}).data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        log::warning("cannot start the sound device; sound runs silent");
        close();
        return false;
    }
    return true;
}

bool AudioDevice::openLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    // Kept untyped here and cast back to its real signature in renderLoopback.
    renderSamples_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (!open || !supported || !renderSamples_) return false;
    device_ = open(nullptr);
    if (!device_) return false;
    // The rate and format asked about here must match the attributes below and the buffer
    // renderLoopback fills.
    if (!supported(device_, loopbackRate_, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        close();
        return false;
    }
    const std::vector<ALCint> attributes =
        contextAttributes({ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                           ALC_FREQUENCY, loopbackRate_});
    context_ = alcCreateContext(device_, attributes.data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        close();
        return false;
    }
    return true;
}

// The order matters: sources go before buffers, because OpenAL refuses to delete a buffer still
// attached to a source, and both need their context current. The context must be released before
// it is destroyed, and destroyed before its device closes. Nulling the handles lets the destructor
// call this again after a failed opening.
void AudioDevice::close() {
    if (context_) {
        alcMakeContextCurrent(context_);
        for (auto& [source, voice] : voices_) alDeleteSources(1, &voice.id);
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    voices_.clear();
    buffers_.clear();
    if (device_) alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

unsigned AudioDevice::bufferFor(const AudioClipHandle& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    ALuint id = 0;
    if (!clip->samples.empty()) {
        alGenBuffers(1, &id);
        alBufferData(id, AL_FORMAT_MONO16, clip->samples.data(), ALsizei(clip->samples.size() * sizeof(std::int16_t)),
                     clip->sampleRate);
    }
    // A clip without samples is stored with id 0, which OpenAL takes as no buffer, so later calls
    // find the entry and return early.
    buffers_[clip.get()] = {clip, id};
    return id;
}

void AudioDevice::setPaused(bool paused) {
    // Nobody hears the loopback device, so only speakers pause.
    if (kind_ != Kind::Speakers || !alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
    // Pause and resume share one signature, so a single cast serves both.
    const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    if (auto call = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, name))) call(device_);
}

bool AudioDevice::makeCurrent() const {
    if (kind_ == Kind::None) return false;
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    return true;
}

void AudioDevice::afterFrame() {
    if (!makeCurrent()) return;
    const float dt = Time::unscaledDelta();
    syncListener(dt);

    // Voices not marked in this pass belong to sources that went away or were switched off.
    ++pass_;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (!e.activeInHierarchy()) return;
        for (const auto& component : e.components()) {
            auto* source = dynamic_cast<AudioSource*>(component.get());
            if (!source || !source->isActiveAndEnabled() || !source->clip) continue;
            Voice& voice = voices_[source];
            if (!voice.source) {  // new, or an old address reused by a new source
                // The old OpenAL source has to go first, as overwriting the record would lose its
                // id.
                if (voice.id) alDeleteSources(1, &voice.id);
                voice = Voice{Ref<AudioSource>(source)};
                alGenSources(1, &voice.id);
            }
            syncVoice(voice, *source, dt);
            voice.pass = pass_;
        }
    });
    // A voice is deleted rather than parked, so a source that is switched on again gets a fresh
    // one.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.pass == pass_) {
            ++it;
            continue;
        }
        alSourceStop(it->second.id);
        alDeleteSources(1, &it->second.id);
        it = voices_.erase(it);
    }
    if (kind_ == Kind::Loopback) renderLoopback(dt);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR && !reportedError_) {
        log::warning(std::string("OpenAL reported an error: ") + (alGetString(error) ? alGetString(error) : "?"));
        reportedError_ = true;  // once: a broken driver would otherwise fill the log every frame
    }
}

void AudioDevice::syncListener(float dt) {
    Vec3 position(0.f), forward = kForward, up = kUp;
    if (Camera* camera = Camera::main()) {
        position = camera->transform().position();
        forward = camera->transform().forward();
        up = camera->transform().up();
    }
    // The first pass has no earlier position to compare with, so the listener starts at rest.
    const Vec3 velocity = listenerHasLast_ ? velocityOf(position, listenerLast_, dt) : Vec3(0.f);
    listenerLast_ = position;
    listenerHasLast_ = true;
    const Vec3 p = toAl(position), v = toAl(velocity), f = toAl(forward), u = toAl(up);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListener3f(AL_VELOCITY, v.x, v.y, v.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::setMuted(AudioBus bus, bool muted) { muted_[std::size_t(bus)] = muted; }

// Gain, pitch and place are pushed every frame, while play, pause and stop are sent only on a
// change, so a steady voice runs on undisturbed. A cue count that differs from the voice's own
// marks a new play or seek.
void AudioDevice::syncVoice(Voice& voice, const AudioSource& source, float dt) {
    const ALuint id = voice.id;
    if (voice.clip != source.clip.get()) {
        // OpenAL rejects a new buffer on a playing or paused source, so the voice stops first.
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, ALint(bufferFor(source.clip)));
        voice.clip = source.clip.get();
        voice.cue = 0;  // restart below if the source is playing
    }
    // OpenAL has no reverse playback: a pitch of -1.5 plays forwards at 1.5. A pitch of 0 is sent
    // as 0.01 and the voice is held paused below.
    const float pitch = std::abs(source.pitch);
    alSourcef(id, AL_GAIN, muted(source.bus) ? 0.f : std::max(0.f, source.volume));
    alSourcef(id, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
    alSourcei(id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);

    const bool positional = source.followsGameTime();
    alSourcei(id, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    if (positional) {
        const Vec3 position = source.transform().position();
        const Vec3 velocity = voice.hasLastPosition ? velocityOf(position, voice.lastPosition, dt) : Vec3(0.f);
        voice.lastPosition = position;
        voice.hasLastPosition = true;
        // OpenAL has no per-source Doppler level; scaling the velocity has the same effect.
        const Vec3 p = toAl(position), v = toAl(velocity * std::max(0.f, source.dopplerLevel));
        alSource3f(id, AL_POSITION, p.x, p.y, p.z);
        alSource3f(id, AL_VELOCITY, v.x, v.y, v.z);
        // With the clamped inverse model and a rolloff of 1, a minimum distance of 1 gives a
        // quarter of the gain at distance 4: 1 / (1 + 3). The floor keeps the reference above
        // zero, and the maximum is never set below the source's minimum.
        alSourcef(id, AL_REFERENCE_DISTANCE, std::max(0.01f, source.minDistance));
        alSourcef(id, AL_MAX_DISTANCE, std::max(source.minDistance, source.maxDistance));
        alSourcef(id, AL_ROLLOFF_FACTOR, 1.f);
    } else {
        // Forgetting the last position means a source that turns positional later starts without a
        // false jump in velocity. Sitting at the listener with no rolloff, this voice plays at its
        // plain gain.
        voice.hasLastPosition = false;
        alSource3f(id, AL_POSITION, 0.f, 0.f, 0.f);
        alSource3f(id, AL_VELOCITY, 0.f, 0.f, 0.f);
        alSourcef(id, AL_ROLLOFF_FACTOR, 0.f);
    }

    // Stopped or held time silences positional voices only; the others play on unless their pitch
    // is too low.
    const bool audible = pitch >= kMinPitch && !(positional && (Time::timeScale() <= 0.f || Time::held()));
    const ALint state = stateOf(id);
    if (!source.isPlaying()) {
        if (state == AL_PLAYING || state == AL_PAUSED) alSourceStop(id);
        // Taking the count while stopped keeps an old cue from starting the voice later.
        voice.cue = source.cueCount();
        return;
    }
    if (voice.cue != source.cueCount()) {
        // A new play or a seek starts where the cue began (the source may have run a frame
        // since); a voice that joins a source playing for a while starts where the source is.
        voice.cue = source.cueCount();
        const float behind = source.time() - source.cueTime();
        // Cued at 2.0 s with the source now at 2.016 s, the voice starts at 2.0 and loses no
        // attack. With the source at 3.5 s it joins there, and a source that is behind its cue
        // time also uses its current time.
        const float offset = behind >= 0.f && behind <= kMaxRenderSeconds ? source.cueTime() : source.time();
        // On a stopped voice the offset waits for the next play, whereas on a running one it would
        // jump at once.
        alSourceStop(id);
        alSourcef(id, AL_SEC_OFFSET, offset);
        alSourcePlay(id);
        // Pausing after the play leaves the state AL_PAUSED, which is what the resume branch below
        // looks for.
        if (!audible) alSourcePause(id);  // starts where it was cued once it may be heard
        return;
    }
    // A one-shot that OpenAL finished a moment before the source did stays finished.
    if (!audible && state == AL_PLAYING)
        alSourcePause(id);
    else if (audible && state == AL_PAUSED)
        alSourcePlay(id);
}

void AudioDevice::renderLoopback(float dt) {
    // A 0.25 s hitch mixes only 0.1 s. The count is in stereo frames, so the buffer holds two
    // samples for each.
    const auto frames = static_cast<std::size_t>(std::min(dt, kMaxRenderSeconds) * float(loopbackRate_));
    if (frames == 0) return;
    scratch_.resize(frames * 2);
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(device_, scratch_.data(), ALCsizei(frames));
}

// Values come from OpenAL, so they show the clamped pitch and the muted gain rather than the
// source's own fields. A source has no voice, and so no state, until afterFrame has reached it.
std::optional<AudioDevice::VoiceState> AudioDevice::voiceState(const AudioSource& source) const {
    auto it = voices_.find(&source);
    if (it == voices_.end() || !makeCurrent()) return std::nullopt;
    const ALuint id = it->second.id;
    VoiceState s;
    const ALint state = stateOf(id);
    s.playing = state == AL_PLAYING;
    ALint i = 0;
    alGetSourcei(id, AL_LOOPING, &i);
    s.looping = i == AL_TRUE;
    alGetSourcei(id, AL_SOURCE_RELATIVE, &i);
    s.positional = i == AL_FALSE;
    alGetSourcef(id, AL_GAIN, &s.gain);
    alGetSourcef(id, AL_PITCH, &s.pitch);
    alGetSourcef(id, AL_SEC_OFFSET, &s.offsetSeconds);
    alGetSourcef(id, AL_REFERENCE_DISTANCE, &s.referenceDistance);
    alGetSourcef(id, AL_MAX_DISTANCE, &s.maxDistance);
    Vec3 v;
    alGetSource3f(id, AL_POSITION, &v.x, &v.y, &v.z);
    s.position = fromAl(v);
    alGetSource3f(id, AL_VELOCITY, &v.x, &v.y, &v.z);
    s.velocity = fromAl(v);
    return s;
}

// This is the place set by the last syncListener, or the origin when there is no mixer.
Vec3 AudioDevice::listenerPosition() const {
    if (!makeCurrent()) return Vec3(0.f);
    Vec3 v;
    alGetListener3f(AL_POSITION, &v.x, &v.y, &v.z);
    return fromAl(v);
}

}  // namespace platform
