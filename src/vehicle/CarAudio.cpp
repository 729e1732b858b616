// Engine sound start, stop and per-frame mix.
#include "vehicle/CarAudio.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Scenes.h"
#include "platform/render/Camera.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "vehicle/CarController.h"

using namespace platform;

namespace {
float ulerp(float a, float b, float v) { return (1.f - v) * a + v * b; }
// Equal bounds give 0 instead of a division by zero.
float inverseLerp(float a, float b, float v) { return a == b ? 0.f : std::clamp((v - a) / (b - a), 0.f, 1.f); }
// Lifts the middle of 0..1 and leaves both ends fixed: 0.5 becomes 0.75.
float shape(float x) { return 1.f - (1.f - x) * (1.f - x); }
}  // namespace

int CarAudio::sourceCount() const {
    int n = 0;
    for (const auto* r : {&m_LowAccel, &m_LowDecel, &m_HighAccel, &m_HighDecel})
        if (*r) ++n;
    return n;
}

void CarAudio::onFrame() {
    // Read every frame, so a changed setting silences or restarts the engine without a scene load.
    if (save::readInt(save::kMusic) != 0) {
        StopSound();
        return;
    }
    // No camera: nothing to measure from, so the listener counts as right here.
    const Camera* camera = Camera::main();
    const Vec3 offset = camera ? camera->transform().position() - transform().position() : Vec3(0.f);
    const float d2 = glm::dot(offset, offset);
    const float r2 = maxRolloffDistance * maxRolloffDistance;
    // Both comparisons are strict, so a camera exactly at the range changes nothing.
    if (m_StartedSound && d2 > r2) StopSound();
    if (!m_StartedSound && d2 < r2) StartSound();
    // StartSound looks up the controller. Without one, the new sources stay at the zero volume
    // they were set up with.
    if (!m_StartedSound || !m_CarController) return;

    const float revs = m_CarController->Revs();
    // ulerp does not clamp, so the min holds the top end. With the default limits 1 and 6, revs of
    // 0.5 give a pitch of 3.5; the high clips then scale that by 0.25 to 0.875.
    const float pitch = std::min(lowPitchMax, ulerp(lowPitchMin, lowPitchMax, revs));
    if (engineSoundStyle == EngineAudioOptions::Simple) {
        if (AudioSource* s = m_HighAccel.get()) {
            s->pitch = pitch * pitchMultiplier * highPitchMultiplier;
            s->dopplerLevel = useDoppler ? dopplerLevel : 0.f;
            s->volume = 1.f;
        }
        return;
    }
    float acc = std::fabs(m_CarController->AccelInput());
    float dec = 1.f - acc;
    // Below 0.2 revs only the low clips sound, above 0.8 only the high ones. At 0.5 both weights
    // are 0.5 and shape to 0.75, which keeps the crossfade from dipping in the middle.
    float high = inverseLerp(0.2f, 0.8f, revs);
    float low = 1.f - high;
    acc = shape(acc);
    dec = shape(dec);
    high = shape(high);
    low = shape(low);
    struct Mix {
        AudioSource* source;
        float pitch, volume;
    };
    const Mix mixes[] = {{m_LowAccel.get(), pitch * pitchMultiplier, low * acc},
                         {m_LowDecel.get(), pitch * pitchMultiplier, low * dec},
                         {m_HighAccel.get(), pitch * highPitchMultiplier * pitchMultiplier, high * acc},
                         {m_HighDecel.get(), pitch * highPitchMultiplier * pitchMultiplier, high * dec}};
    for (const Mix& m : mixes) {
        if (!m.source) continue;
        m.source->pitch = m.pitch;
        m.source->volume = m.volume;
        m.source->dopplerLevel = useDoppler ? dopplerLevel : 0.f;
    }
}

void CarAudio::onDisable() { StopSound(); }

void CarAudio::StartSound() {
    intMusic = save::readInt(save::kMusic);
    m_CarController = getComponent<CarController>();
    Entity& holder = createEntity(kSourcesName, &entity());
    holder.transform().setLocalPosition(Vec3(0.f));
    // Must be set before the first SetUpEngineAudioSource call, which adds its source to this
    // object.
    sources_ = &holder;
    m_HighAccel = SetUpEngineAudioSource(highAccelClip);
    if (engineSoundStyle == EngineAudioOptions::FourChannel) {
        m_LowAccel = SetUpEngineAudioSource(lowAccelClip);
        m_LowDecel = SetUpEngineAudioSource(lowDecelClip);
        m_HighDecel = SetUpEngineAudioSource(highDecelClip);
    }
    m_StartedSound = true;
}

AudioSource* CarAudio::SetUpEngineAudioSource(const AudioClipHandle& clip) {
    AudioSource& source = sources_->addComponent<AudioSource>();
    source.clip = clip;
    // Silent until onFrame applies the mix, which happens in the same frame when there is a
    // controller.
    source.volume = 0.f;
    source.loop = true;
    source.spatialBlend = 1.f;
    source.minDistance = 5.f;
    source.maxDistance = maxRolloffDistance;
    source.dopplerLevel = 0.f;
    // A random starting point keeps cars that share a clip from sounding in unison.
    source.setTime(clip ? Random::uniform() * clip->lengthSeconds() : 0.f);
    if (intMusic == 0) source.play();
    return &source;
}

// Runs every frame while the setting is non-zero, so it must cope with being stopped already: the
// empty references are skipped and no holder is left to destroy.
void CarAudio::StopSound() {
    for (auto* r : {&m_LowAccel, &m_LowDecel, &m_HighAccel, &m_HighDecel}) {
        if (*r) (*r)->stop();
        r->reset();
    }
    if (Entity* holder = sources_.get()) destroy(*holder);
    sources_.reset();
    m_StartedSound = false;
}
