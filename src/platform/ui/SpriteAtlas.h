// All sprites packed into one premultiplied RGBA atlas, with each name's region and its mipmaps
// (made here on the CPU: the GL's own mipmap pass costs more on a software renderer). CPU only;
// the renderer uploads them once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/SpritePainter.h"

namespace platform {

class BlobWriter;
class BlobReader;

struct SpriteRegion {
    Vec2 uvMin{0.f}, uvMax{0.f};  // v down (row 0 of the atlas at v = 0)
    Vec2 size{0.f};               // pixels
    float border = 0.f;           // nine-slice border in pixels
};

class SpriteAtlas {
public:
    // No atlas side is ever larger (every GL the game runs on takes textures this big).
    static constexpr int kMaxSide = 8192;

    // Packs the images (shelf packing, tallest first) with a gutter between them.
    void build(const std::vector<SpriteImage>& images);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Mip levels 1, 2, ... down to one texel, each half the one before (box filtered).
    const std::vector<std::vector<std::uint8_t>>& mipLevels() const { return mips_; }
    // The region of a name; null when unknown. The empty name is the plain white rectangle.
    const SpriteRegion* find(std::string_view name) const;

    // Saving and restoring what build() made (the UI art cache). readFrom leaves the atlas
    // empty and returns false on a short or inconsistent record: any size, level count or
    // level that does not fit the stored width and height.
    void writeTo(BlobWriter& out) const;
    bool readFrom(BlobReader& in);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::vector<std::uint8_t>> mips_;
    std::unordered_map<std::string, SpriteRegion, Hash, std::equal_to<>> regions_;
};

}  // namespace platform
