// The game's sounds, made once when the engine starts by the maker the game hands in (on a worker
// thread, so start-up does not wait for it; the first lookup does, if it comes early) and found
// by name. Scenes give these handles to their AudioSources; a missing library or an unknown name
// gives an empty handle (logged), which sources treat as silence.
#pragma once

#include <functional>
#include <future>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace platform {

// Makes every clip; a name that comes twice keeps its first clip.
using ClipMaker = std::function<std::vector<AudioClip>()>;

class ClipLibrary : public EngineSystem {
public:
    explicit ClipLibrary(ClipMaker make);

    // The clip of that name, or empty.
    AudioClipHandle get(std::string_view name) const;
    const std::vector<AudioClipHandle>& all() const { return clips_.get(); }
    // The running engine's clip of that name; empty (and a warning) when there is none.
    static AudioClipHandle find(std::string_view name);

private:
    std::shared_future<std::vector<AudioClipHandle>> clips_;
};

}  // namespace platform
