// Shelf packing. Gutters are filled by clamping each sprite's edge pixels outwards, so filtering
// and mipmaps never pull in a neighbour's colour.
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <numeric>

namespace platform {
namespace {
constexpr int kGutter = 4;
constexpr int kAtlasWidth = 2048;
}  // namespace

void SpriteAtlas::build(const std::vector<SpriteImage>& images) {
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return images[a].height > images[b].height; });
    std::vector<std::pair<int, int>> spots(images.size());
    int x = kGutter, y = kGutter, shelf = 0;
    for (std::size_t i : order) {
        const SpriteImage& img = images[i];
        if (x + img.width + kGutter > kAtlasWidth) x = kGutter, y += shelf + 2 * kGutter, shelf = 0;
        spots[i] = {x, y};
        x += img.width + 2 * kGutter;
        shelf = std::max(shelf, img.height);
    }
    width_ = kAtlasWidth;
    height_ = 64;
    while (height_ < y + shelf + kGutter) height_ *= 2;
    pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
    regions_.clear();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const SpriteImage& img = images[i];
        if (img.width == 0) continue;
        const auto [sx, sy] = spots[i];
        for (int row = -kGutter; row < img.height + kGutter; ++row)
            for (int col = -kGutter; col < img.width + kGutter; ++col) {
                const int srcX = std::clamp(col, 0, img.width - 1), srcY = std::clamp(row, 0, img.height - 1);
                const std::uint8_t* s = &img.rgba[(std::size_t(srcY) * std::size_t(img.width) + std::size_t(srcX)) * 4];
                std::uint8_t* d = &pixels_[(std::size_t(sy + row) * std::size_t(width_) + std::size_t(sx + col)) * 4];
                // Premultiplied, so filtered edges blend without dark fringes.
                for (int k = 0; k < 3; ++k) d[k] = std::uint8_t((int(s[k]) * int(s[3]) + 127) / 255);
                d[3] = s[3];
            }
        SpriteRegion r;
        r.uvMin = {float(sx) / float(width_), float(sy) / float(height_)};
        r.uvMax = {float(sx + img.width) / float(width_), float(sy + img.height) / float(height_)};
        r.size = {float(img.width), float(img.height)};
        r.border = float(img.border);
        regions_[img.name] = r;
    }
}

const SpriteRegion* SpriteAtlas::find(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

}  // namespace platform
