// The UI art cache in the data directory: read back whole, and made again (and rewritten) when
// it is missing, damaged in any part, or was made from another font file.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "content/Sprites.h"
#include "platform/ui/UiArt.h"
#include "support/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Gives each test its own directory with a private cache path and font. dir has to be declared
// first, because the two paths are built from it during construction.
class UiArtCache : public testing::Test {
public:
    testing_support::TempDir dir;
    fs::path cache = fs::path(dir.path()) / "cache" / "ui-art.bin";
    fs::path font = fs::path(dir.path()) / "font.ttf";

    // The tests work on a copy because one of them changes the font file's time stamp.
    void SetUp() override { fs::copy_file(FontAtlas::findFile(), font); }

    // Compares pixels, mip levels, a few regions and font measurements. The ASSERT leaves only
    // this helper, so a calling test carries on after a missing region.
    static void expectSameArt(const UiArt& a, const UiArt& b) {
        EXPECT_TRUE(a.sprites.pixels() == b.sprites.pixels());
        EXPECT_TRUE(a.sprites.mipLevels() == b.sprites.mipLevels());
        for (const char* name : {"", "button", "icon_sound"}) {
            const SpriteRegion *ra = a.sprites.find(name), *rb = b.sprites.find(name);
            ASSERT_TRUE(ra && rb) << name;
            EXPECT_EQ(ra->uvMin, rb->uvMin) << name;
            EXPECT_EQ(ra->size, rb->size) << name;
        }
        EXPECT_TRUE(a.font.pixels() == b.font.pixels());
        // Equal pixels don't prove that the glyph metrics survived, so a measured width and the
        // line height are compared as well.
        EXPECT_FLOAT_EQ(a.font.measure("KERBSIDE 60/60", 40.f), b.font.measure("KERBSIDE 60/60", 40.f));
        EXPECT_FLOAT_EQ(a.font.lineHeight(), b.font.lineHeight());
    }
    // Reads the whole cache file; one that can't be opened gives an empty vector.
    std::vector<char> bytes() const {
        std::ifstream in(cache, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::vector<char>& b) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the next load reads it.
        std::ofstream(cache, std::ios::binary | std::ios::trunc).write(b.data(), std::streamsize(b.size()));
    }
};

TEST_F(UiArtCache, TheSecondStartReadsWhatTheFirstMade) {
    const auto made = loadUiArt(cache, content::paintAllSprites, font);
    EXPECT_FALSE(made->fromCache);
    ASSERT_TRUE(fs::exists(cache));
    ASSERT_TRUE(made->font.loaded());
    const auto read = loadUiArt(cache, content::paintAllSprites, font);
    EXPECT_TRUE(read->fromCache);
    expectSameArt(*made, *read);
    EXPECT_FALSE(fs::exists(cache.string() + ".new")) << "no temporary left behind";
}

TEST_F(UiArtCache, ADamagedOrStaleCacheIsMadeAgainAndRewritten) {
    // An empty path turns caching off, so the reference can't come from a file that a case has
    // damaged.
    const auto reference = loadUiArt({}, content::paintAllSprites, font);  // made without any cache
    struct Case {
        const char* name;
        std::function<void(UiArtCache&)> damage;
    };
    // Each entry spoils a whole cache in one way. The font entry moves the time stamp a day back
    // and leaves the contents alone, so looking only for a newer font would miss it.
    const Case cases[] = {
        {"missing", [](UiArtCache& t) { fs::remove(t.cache); }},
        {"empty", [](UiArtCache& t) { t.write({}); }},
        {"cut short",
         [](UiArtCache& t) {
             auto b = t.bytes();
             b.resize(b.size() / 2);
             t.write(b);
         }},
        {"one pixel byte changed",
         [](UiArtCache& t) {
             auto b = t.bytes();
             // Flipping a bit changes the byte whatever its value was; assigning a constant might
             // happen to write the same value.
             b[b.size() / 2] ^= 0x40;
             t.write(b);
         }},
        {"last byte changed",
         [](UiArtCache& t) {
             auto b = t.bytes();
             b.back() ^= 0x01;
             t.write(b);
         }},
        {"magic changed",
         [](UiArtCache& t) {
             auto b = t.bytes();
             b[0] = 'X';
             t.write(b);
         }},
        {"a byte too many",
         [](UiArtCache& t) {
             auto b = t.bytes();
             // All the expected data is still there, so a reader that stopped after it without
             // checking for the end would accept this file.
             b.push_back(0);
             t.write(b);
         }},
        {"not a cache at all", [](UiArtCache& t) { t.write(std::vector<char>(4096, '\x7f')); }},
        {"the font file changed since",
         [](UiArtCache& t) { fs::last_write_time(t.font, fs::last_write_time(t.font) - std::chrono::hours(24)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is ignored: the call only makes sure a good cache exists, whatever the
        // previous case did to it.
        loadUiArt(cache, content::paintAllSprites, font);  // a whole cache to start from
        c.damage(*this);
        const auto art = loadUiArt(cache, content::paintAllSprites, font);
        EXPECT_FALSE(art->fromCache);
        // This holds for the font case too, since a new time stamp doesn't change the glyphs.
        expectSameArt(*art, *reference);
        const auto next = loadUiArt(cache, content::paintAllSprites, font);
        EXPECT_TRUE(next->fromCache) << "the rebuilt cache was written back";
        expectSameArt(*next, *reference);
    }
}

TEST_F(UiArtCache, AMissingFontIsNotKeptSoTheNextStartTriesAgain) {
    const auto art = loadUiArt(cache, content::paintAllSprites, fs::path(dir.path()) / "no-such-font.ttf");
    EXPECT_FALSE(art->font.loaded());
    EXPECT_NE(art->sprites.find("button"), nullptr) << "sprites still made";
    // If the art were stored without its font, the next start could read it back and never look
    // for the font again.
    EXPECT_FALSE(fs::exists(cache));
}

}  // namespace
