// The UI art cache in the data directory: read back whole, and made again (and rewritten) when
// it is missing, damaged in any part, holds sizes that do not fit together behind a good
// checksum, or was made from another font file. Links placed beside it are never followed.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <zlib.h>

#include "content/Sprites.h"
#include "platform/core/Blob.h"
#include "platform/ui/UiArt.h"
#include "support/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A cache file taken apart into its records, to be edited and put back together with a checksum
// that matches, as a file would look that was made wrong rather than damaged on the disk.
struct CacheRecords {
    // The members stand in the order of the file. Between key and width the file also holds the
    // size of the body and its checksum, which are not kept here because bytes() works them out
    // anew.
    char magic[8];
    // Put back as it was read, so a crafted file is refused for its sizes and not for a key that
    // does not match.
    std::string key;
    std::int32_t width, height;
    std::vector<std::uint8_t> pixels;
    std::vector<std::vector<std::uint8_t>> levels;
    std::vector<std::pair<std::string, SpriteRegion>> regions;
    std::int32_t fontWidth, fontHeight;
    std::vector<std::uint8_t> fontPixels;
    // Carried over byte for byte, so an edit elsewhere needs no knowledge of how these are laid
    // out.
    std::vector<std::uint8_t> fontRest;  // metrics, kerning and glyphs as stored

    // Takes the file apart front to back; each read starts where the last one ended, so the order
    // must match bytes(). The checks are EXPECT because gtest's ASSERT returns from the function
    // and cannot be used in a constructor. A failed read is therefore reported, but the parsing
    // goes on.
    explicit CacheRecords(const std::vector<char>& file) {
        BlobReader in(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        std::uint64_t size = 0, count = 0;
        std::uint32_t sum = 0;
        // The && chain fixes the order of the reads and stops at the first that fails. size and
        // sum are read only to step over them.
        EXPECT_TRUE(in.get(magic) && in.getString(key) && in.get(size) && in.get(sum) && in.get(width) &&
                    in.get(height) && in.getVector(pixels) && in.get(count));
        levels.resize(std::size_t(count));
        for (auto& level : levels) EXPECT_TRUE(in.getVector(level));
        EXPECT_TRUE(in.get(count));
        regions.resize(std::size_t(count));
        for (auto& [name, region] : regions) EXPECT_TRUE(in.getString(name) && in.get(region));
        EXPECT_TRUE(in.get(fontWidth) && in.get(fontHeight) && in.getVector(fontPixels));
        // position() is the offset of the first byte not yet read, so the tail is everything
        // behind the font's pixels.
        fontRest.assign(file.begin() + std::ptrdiff_t(in.position()), file.end());
    }
    // Builds the body first, because its size and checksum stand in front of it in the file. With
    // nothing edited, the result should have the same layout as the file that was read.
    std::vector<char> bytes() const {
        BlobWriter body;
        body.put(width);
        body.put(height);
        body.putVector(pixels);
        // Counts are written as 64 bits, the width the constructor reads them back with.
        body.put(std::uint64_t(levels.size()));
        for (const auto& level : levels) body.putVector(level);
        body.put(std::uint64_t(regions.size()));
        for (const auto& [name, region] : regions) {
            body.putString(name);
            body.put(region);
        }
        body.put(fontWidth);
        body.put(fontHeight);
        body.putVector(fontPixels);
        body.bytes().insert(body.bytes().end(), fontRest.begin(), fontRest.end());
        BlobWriter file;
        file.put(magic);
        file.putString(key);
        file.put(std::uint64_t(body.bytes().size()));
        // The inner crc32 call gives zlib's starting value. The sum covers the body alone, not the
        // magic, the key or the size.
        file.put(std::uint32_t(crc32(crc32(0, Z_NULL, 0), body.bytes().data(), uInt(body.bytes().size()))));
        file.bytes().insert(file.bytes().end(), body.bytes().begin(), body.bytes().end());
        return {file.bytes().begin(), file.bytes().end()};
    }
};

// Every test gets its own directory and its own copy of the font, so a test can change the font's
// time without touching the installed file. The members are public because the damage cases are
// lambdas that reach them through a UiArtCache reference, which protected access would not allow.
class UiArtCache : public testing::Test {
public:
    testing_support::TempDir dir;
    // Built from dir, so it must be declared after it: members are initialised in the order of
    // declaration. The cache directory does not exist until a load or a test makes it.
    fs::path cache = fs::path(dir.path()) / "cache" / "ui-art.bin";
    fs::path font = fs::path(dir.path()) / "font.ttf";

    void SetUp() override { fs::copy_file(FontAtlas::findFile(), font); }

    // Compares both atlases byte for byte and samples the rest. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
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
        // Text width and line height stand for the font's metrics, which equal pixels would not
        // prove.
        EXPECT_FLOAT_EQ(a.font.measure("KERBSIDE 60/60", 40.f), b.font.measure("KERBSIDE 60/60", 40.f));
        EXPECT_FLOAT_EQ(a.font.lineHeight(), b.font.lineHeight());
    }
    std::vector<char> bytes() const {
        std::ifstream in(cache, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Does not create the directory, so a load must have run before.
    void write(const std::vector<char>& b) const {
        std::ofstream(cache, std::ios::binary | std::ios::trunc).write(b.data(), std::streamsize(b.size()));
    }
    // Rewrites the cache with one record changed, its checksum made to match.
    void craft(const std::function<void(CacheRecords&)>& edit) const {
        // Parses the cache as it stands, so a whole one must be on the disk first.
        CacheRecords records(bytes());
        edit(records);
        write(records.bytes());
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
    EXPECT_EQ(std::distance(fs::directory_iterator(cache.parent_path()), fs::directory_iterator()), 1)
        << "no temporary left behind";
}

// A first start's loader hands the art over before its cache is on the disk; the renderer frees
// the sprites' pixels at once, and what is kept must still be the whole art.
TEST_F(UiArtCache, ACacheWrittenBehindTheFirstFrameIsWholeWhenTheArtIsGone) {
    // Made with the default font, like the two loads below, so that the fonts can be compared as
    // well.
    const auto reference = loadUiArt({}, content::paintAllSprites);
    {
        // The art is dropped at the end of the block. The check for the file right behind it
        // relies on that drop waiting until the write is done.
        auto art = startLoadingUiArt(cache, content::paintAllSprites).get();
        EXPECT_FALSE(art->fromCache);
        art->sprites.releasePixels();  // as the renderer does once the GL has its copy
    }
    ASSERT_TRUE(fs::exists(cache)) << "written by the time the art is dropped";
    const auto read = startLoadingUiArt(cache, content::paintAllSprites).get();
    EXPECT_TRUE(read->fromCache);
    expectSameArt(*read, *reference);
    EXPECT_EQ(std::distance(fs::directory_iterator(cache.parent_path()), fs::directory_iterator()), 1)
        << "no temporary left behind";
}

TEST_F(UiArtCache, ALinkAtTheOldTemporaryNameOrTheCacheIsNeverFollowed) {
    testing_support::TempDir elsewhere;
    const fs::path victim = fs::path(elsewhere.path()) / "victim.txt", victim2 = fs::path(elsewhere.path()) / "v2";
    std::ofstream(victim) << "keep me";
    std::ofstream(victim2) << "me too";
    // No load has run yet, so the directory for the links has to be made here.
    fs::create_directories(cache.parent_path());
    fs::create_symlink(victim, cache.string() + ".new");
    fs::create_symlink(victim2, cache);
    EXPECT_FALSE(loadUiArt(cache, content::paintAllSprites, font)->fromCache);
    const auto contentsOf = [](const fs::path& f) {
        std::ifstream in(f);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(contentsOf(victim), "keep me");
    EXPECT_EQ(contentsOf(victim2), "me too");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cache)));
    // Reading it back shows that what replaced the link is a complete cache.
    EXPECT_TRUE(loadUiArt(cache, content::paintAllSprites, font)->fromCache);
}

TEST_F(UiArtCache, ADamagedOrStaleCacheIsMadeAgainAndRewritten) {
    const auto reference = loadUiArt({}, content::paintAllSprites, font);  // made without any cache
    struct Case {
        const char* name;
        std::function<void(UiArtCache&)> damage;
    };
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
             // Flips a single bit and keeps the length, so the checksum has to notice it.
             b[b.size() / 2] ^= 0x40;
             t.write(b);
         }},
        {"last byte changed",
         [](UiArtCache& t) {
             auto b = t.bytes();
             // The last byte belongs to the font's records, so the checksum must cover the body to
             // its very end.
             b.back() ^= 0x01;
             t.write(b);
         }},
        {"magic changed",
         [](UiArtCache& t) {
             auto b = t.bytes();
             // The magic lies outside the checksum, so it has to be compared by itself.
             b[0] = 'X';
             t.write(b);
         }},
        {"a byte too many",
         [](UiArtCache& t) {
             auto b = t.bytes();
             // The body and its checksum are still right; only the length of the file no longer
             // agrees with the stored size.
             b.push_back(0);
             t.write(b);
         }},
        {"not a cache at all", [](UiArtCache& t) { t.write(std::vector<char>(4096, '\x7f')); }},
        // Whole files behind a good checksum whose sizes do not fit the atlas: each would have the
        // renderer read past a level's end, or upload a texture no GL takes.
        {"a short mip level", [](UiArtCache& t) { t.craft([](CacheRecords& r) { r.levels[0].resize(16); }); }},
        {"a mip level of the next level's size",
         [](UiArtCache& t) { t.craft([](CacheRecords& r) { r.levels[3] = r.levels[4]; }); }},
        {"a mip level missing", [](UiArtCache& t) { t.craft([](CacheRecords& r) { r.levels.pop_back(); }); }},
        {"a mip level too many",
         [](UiArtCache& t) { t.craft([](CacheRecords& r) { r.levels.push_back(std::vector<std::uint8_t>(4)); }); }},
        {"no mip levels", [](UiArtCache& t) { t.craft([](CacheRecords& r) { r.levels.clear(); }); }},
        {"a zero-sized atlas",
         [](UiArtCache& t) {
             t.craft([](CacheRecords& r) {
                 // Zero times zero needs no pixels and no levels, so all the sizes agree and only
                 // a check for zero itself can refuse this.
                 r.width = r.height = 0;
                 r.pixels.clear();
                 r.levels.clear();
             });
         }},
        {"a huge atlas whose pixels match",
         [](UiArtCache& t) {
             t.craft([](CacheRecords& r) {
                 // 1,048,576 texels by 1 at four bytes each is 4,194,304 bytes, exactly the 4 <<
                 // 20 assigned to the pixels. Only an upper limit on the width can refuse it.
                 r.width = 1 << 20;
                 r.height = 1;
                 r.pixels.assign(std::size_t(4) << 20, 0);
                 r.levels.clear();
                 // Halves from 524,288 down to 1, which makes 20 levels of the right sizes; the
                 // loop ends when 1 / 2 gives 0.
                 for (int w = r.width / 2; w >= 1; w /= 2) r.levels.emplace_back(std::size_t(w) * 4, 0);
             });
         }},
        {"a sprite outside the atlas",
         [](UiArtCache& t) { t.craft([](CacheRecords& r) { r.regions[0].second.uvMax.x = 5.f; }); }},
        {"a zero-sized font",
         [](UiArtCache& t) {
             t.craft([](CacheRecords& r) {
                 r.fontWidth = r.fontHeight = 0;
                 r.fontPixels.clear();
             });
         }},
        {"a huge font whose pixels match",
         [](UiArtCache& t) {
             t.craft([](CacheRecords& r) {
                 // The font atlas has one byte per pixel, so 1 << 22 bytes fit this width and the
                 // height of 1.
                 r.fontWidth = 1 << 22;
                 r.fontHeight = 1;
                 r.fontPixels.assign(std::size_t(1) << 22, 0);
             });
         }},
        {"the font file changed since",
         [](UiArtCache& t) { fs::last_write_time(t.font, fs::last_write_time(t.font) - std::chrono::hours(24)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(cache);
        loadUiArt(cache, content::paintAllSprites, font);  // a whole cache to start from
        // The font case moves the file's time back a day, so asking whether the font is newer than
        // the cache would miss it. The font's bytes stay the same, and so the art must still equal
        // the reference.
        c.damage(*this);
        const auto art = loadUiArt(cache, content::paintAllSprites, font);
        EXPECT_FALSE(art->fromCache);
        expectSameArt(*art, *reference);
        // A third load is needed because the second proves only that the damage was noticed, not
        // that the file was repaired.
        const auto next = loadUiArt(cache, content::paintAllSprites, font);
        EXPECT_TRUE(next->fromCache) << "the rebuilt cache was written back";
        expectSameArt(*next, *reference);
    }
}

TEST_F(UiArtCache, AMissingFontIsNotKeptSoTheNextStartTriesAgain) {
    // Were this result cached, later starts could read back art without a font even once the font
    // is there.
    const auto art = loadUiArt(cache, content::paintAllSprites, fs::path(dir.path()) / "no-such-font.ttf");
    EXPECT_FALSE(art->font.loaded());
    EXPECT_NE(art->sprites.find("button"), nullptr) << "sprites still made";
    EXPECT_FALSE(fs::exists(cache));
}

}  // namespace
