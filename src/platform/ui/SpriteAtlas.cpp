// Shelf packing. Gutters are filled by clamping each sprite's edge pixels outwards, so filtering
// and mipmaps never pull in a neighbour's colour.
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Blob.h"

namespace platform {
namespace {
constexpr int kGutter = 4;
constexpr int kAtlasWidth = 2048;
constexpr int kHeightStep = 128;

// The byte count of each mip level below the full picture, each half the one before (a lone row
// or column stays), down to one texel.
std::vector<std::size_t> mipLevelBytes(int w, int h) {
    std::vector<std::size_t> bytes;
    while (w > 1 || h > 1) {
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        bytes.push_back(std::size_t(w) * std::size_t(h) * 4);
    }
    return bytes;
}

bool inUnitSquare(Vec2 uv) { return uv.x >= 0.f && uv.x <= 1.f && uv.y >= 0.f && uv.y <= 1.f; }

// A region read back from a file: inside the atlas, of a real size (NaN fails every test).
bool plausible(const SpriteRegion& r) {
    return inUnitSquare(r.uvMin) && inUnitSquare(r.uvMax) && r.size.x >= 0.f && r.size.y >= 0.f &&
           r.size.x <= float(SpriteAtlas::kMaxSide) && r.size.y <= float(SpriteAtlas::kMaxSide) && r.border >= 0.f &&
           r.border <= float(SpriteAtlas::kMaxSide);
}

// One level down: each texel the rounded mean of a 2x2 block (a lone row or column repeats).
std::vector<std::uint8_t> halve(const std::vector<std::uint8_t>& src, int w, int h) {
    // An odd side drops its last row or column: width 5 gives 2 texels, read from columns 0 to 3.
    // The clamps in `at` matter only once a side is 1.
    const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
    std::vector<std::uint8_t> out(std::size_t(nw) * std::size_t(nh) * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
            for (int k = 0; k < 4; ++k) {
                const auto at = [&](int sx, int sy) {
                    return int(
                        src[(std::size_t(std::min(sy, h - 1)) * std::size_t(w) + std::size_t(std::min(sx, w - 1))) * 4 +
                            std::size_t(k)]);
                };
                const int sum =
                    at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                out[(std::size_t(y) * std::size_t(nw) + std::size_t(x)) * 4 + std::size_t(k)] =
                    std::uint8_t((sum + 2) / 4);
            }
    return out;
}
}  // namespace

void SpriteAtlas::build(const std::vector<SpriteImage>& images) {
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return images[a].height > images[b].height; });
    std::vector<std::pair<int, int>> spots(images.size());
    int x = kGutter, y = kGutter, shelf = 0;
    for (std::size_t i : order) {
        const SpriteImage& img = images[i];
        if (x + img.width + kGutter > kAtlasWidth) x = kGutter, y += shelf + 2 * kGutter, shelf = 0;
        spots[i] = {x, y};
        x += img.width + 2 * kGutter;
        shelf = std::max(shelf, img.height);
    }
    // Only as tall as the shelves need, in whole steps of kHeightStep rows so the mip levels that
    // matter still halve exactly: a power of two would leave close to half the atlas empty.
    width_ = kAtlasWidth;
    height_ = (y + shelf + kGutter + kHeightStep - 1) / kHeightStep * kHeightStep;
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
    mips_.clear();
    int w = width_, h = height_;
    for (std::size_t level = 0; level < mipLevelBytes(width_, height_).size(); ++level) {
        mips_.push_back(halve(mips_.empty() ? pixels_ : mips_.back(), w, h));
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
}

void SpriteAtlas::writeTo(BlobWriter& out) const {
    out.put(std::int32_t(width_));
    out.put(std::int32_t(height_));
    out.putVector(pixels_);
    out.put(std::uint64_t(mips_.size()));
    for (const auto& level : mips_) out.putVector(level);
    out.put(std::uint64_t(regions_.size()));
    for (const auto& [name, region] : regions_) {
        out.putString(name);
        out.put(region);
    }
}

bool SpriteAtlas::readFrom(BlobReader& in) {
    // Every size is checked against the stored width and height before anything trusts it: the
    // renderer uploads each level as the size these make it.
    std::int32_t w = 0, h = 0;
    std::uint64_t levels = 0, count = 0;
    bool ok = in.get(w) && in.get(h) && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && in.getVector(pixels_) &&
              pixels_.size() == std::size_t(w) * std::size_t(h) * 4 && in.get(levels);
    const std::vector<std::size_t> expected = ok ? mipLevelBytes(w, h) : std::vector<std::size_t>{};
    ok = ok && levels == expected.size();
    mips_.assign(ok ? expected.size() : 0, {});
    for (std::size_t i = 0; ok && i < mips_.size(); ++i) ok = in.getVector(mips_[i]) && mips_[i].size() == expected[i];
    ok = ok && in.get(count);
    regions_.clear();
    for (std::uint64_t i = 0; ok && i < count; ++i) {
        std::string name;
        SpriteRegion region;
        ok = in.getString(name) && in.get(region) && plausible(region);
        if (ok) regions_.emplace(std::move(name), region);
    }
    if (!ok) {
        *this = SpriteAtlas();
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

const SpriteRegion* SpriteAtlas::find(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

}  // namespace platform
