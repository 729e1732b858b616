// The sprite atlas as the renderer uploads it: every sprite where its region says, whatever the
// mix of sizes, mip levels of the sizes a GL expects, and no more empty rows than a packing step.
#include <gtest/gtest.h>

#include "platform/ui/SpriteAtlas.h"

using namespace platform;

namespace {

// Opaque, so premultiplying keeps the colours; each pixel tells its sprite and place apart.
SpriteImage pattern(const std::string& name, int w, int h) {
    SpriteImage img{name, w, h, 0, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 255)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x * 7 + name.size());
            p[1] = std::uint8_t(y * 5);
            p[2] = std::uint8_t(name.size() * 31);
        }
    return img;
}

TEST(SpriteAtlasTest, EverySpriteIsWhereItsRegionSaysAndTheAtlasIsNoTallerThanItsShelves) {
    struct Case {
        const char* name;
        std::vector<SpriteImage> images;
    };
    const Case cases[] = {
        {"one small", {pattern("a", 10, 6)}},
        {"a shelf just over a power of two", {pattern("tall", 40, 520), pattern("b", 300, 20)}},
        {"many shelves",
         [] {
             std::vector<SpriteImage> v;
             for (int i = 0; i < 40; ++i) v.push_back(pattern("s" + std::to_string(i), 190 + i, 60 + i));
             return v;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteAtlas atlas;
        atlas.build(c.images);
        float bottom = 0;
        for (const SpriteImage& img : c.images) {
            const SpriteRegion* r = atlas.find(img.name);
            ASSERT_NE(r, nullptr) << img.name;
            const int x0 = int(std::lround(r->uvMin.x * float(atlas.width())));
            const int y0 = int(std::lround(r->uvMin.y * float(atlas.height())));
            EXPECT_EQ(int(std::lround(r->uvMax.y * float(atlas.height()))) - y0, img.height) << img.name;
            bottom = std::max(bottom, r->uvMax.y * float(atlas.height()));
            for (int y = 0; y < img.height; y += 3)
                for (int x = 0; x < img.width; x += 3)
                    for (int k = 0; k < 4; ++k)
                        ASSERT_EQ(
                            atlas
                                .pixels()[(std::size_t(y0 + y) * std::size_t(atlas.width()) + std::size_t(x0 + x)) * 4 +
                                          std::size_t(k)],
                            img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4 + std::size_t(k)])
                            << img.name << " at " << x << "," << y;
        }
        EXPECT_LT(float(atlas.height()) - bottom, 128.f + 8.f) << "rows left empty";
        // Each level as a GL sizes it: half the one before, rounded down, down to one texel.
        int w = atlas.width(), h = atlas.height();
        for (const auto& level : atlas.mipLevels()) {
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            EXPECT_EQ(level.size(), std::size_t(w) * std::size_t(h) * 4);
        }
        EXPECT_EQ(w * h, 1) << "the chain ends at one texel";
    }
}

}  // namespace
