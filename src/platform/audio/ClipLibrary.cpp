// The clip library: the game's maker runs once on a worker thread; lookups wait for it.
#include "platform/audio/ClipLibrary.h"

#include "platform/core/Background.h"
#include "platform/core/Log.h"

namespace platform {

// Builds the clip list inside a shared future, which get() scans in order and the static find()
// reaches through the current engine. Nothing alters the list once it is ready. An exception
// thrown by the maker is kept in the future and comes out of each lookup instead.
ClipLibrary::ClipLibrary(ClipMaker make)
    : clips_(std::async(kBackgroundLaunch, [make = std::move(make)] {
                 std::vector<AudioClipHandle> made;
                 // An empty std::function would throw when called, so without a maker the library
                 // is simply empty.
                 if (!make) return made;
                 for (AudioClip& c : make()) {
                     bool known = false;
                     // Names are compared before the move below takes c's contents; a, b, a yields
                     // two clips.
                     for (const AudioClipHandle& m : made) known = known || m->name == c.name;
                     if (!known) made.push_back(std::make_shared<const AudioClip>(std::move(c)));
                 }
                 return made;
             }).share()) {}

AudioClipHandle ClipLibrary::get(std::string_view name) const {
    for (const AudioClipHandle& c : all())
        if (c->name == name) return c;
    return {};
}

AudioClipHandle ClipLibrary::find(std::string_view name) {
    const ClipLibrary* library = Engine::exists() ? Engine::current().system<ClipLibrary>() : nullptr;
    AudioClipHandle clip = library ? library->get(name) : AudioClipHandle();
    if (!clip) log::warning("no sound named \"" + std::string(name) + "\"; playing silence");
    return clip;
}

}  // namespace platform
