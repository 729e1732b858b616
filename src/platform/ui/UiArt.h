// The UI's art, sprites and font atlas, made once per install: kept in a cache file in the data
// directory and loaded from there when it is whole and was made by these very sources from this
// font file; made afresh (and the file rewritten) when it is missing, damaged or stale.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/SpriteAtlas.h"

namespace platform {

struct UiArt {
    SpriteAtlas sprites;
    FontAtlas font;
    bool fromCache = false;
    // A cache file still being written behind the first frame; the art waits for it as it goes.
    std::future<void> cacheWrite;
};

// When art made afresh is written to its cache file: before the loader returns, or on a thread of
// its own while the art is already in use (a first start need not wait for the disk).
enum class CacheWrite { BeforeReturning, Behind };

// Paints the game's sprites; called only when the cache cannot serve them. Empty: the atlas
// holds only the plain white sprite.
using SpritePaint = std::function<std::vector<SpriteImage>()>;

// An empty cache file makes the art without touching the disk. Without a font file, the game's
// font as fontconfig finds it.
std::unique_ptr<UiArt> loadUiArt(const std::filesystem::path& cacheFile, const SpritePaint& paint,
                                 std::filesystem::path fontFile = {}, CacheWrite write = CacheWrite::BeforeReturning);
// The same on a worker thread, so that it runs while the window and the GL start; a new cache
// file is written behind.
std::future<std::unique_ptr<UiArt>> startLoadingUiArt(const std::filesystem::path& cacheFile, SpritePaint paint);

}  // namespace platform
