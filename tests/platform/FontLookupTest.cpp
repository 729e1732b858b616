// The text face comes from fontconfig: the real DejaVu Sans Bold file when installed, and a plain
// "not installed" rather than the stand-in face fontconfig offers for a family it lacks.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/FontLookup.h"

using namespace platform;

TEST(FontLookupTest, FindsDejaVuSansBoldAndTheAtlasLoadsIt) {
    const FontLookup font = findFont("DejaVu Sans", /*bold=*/true);
    ASSERT_EQ(font.error, "");
    EXPECT_TRUE(std::filesystem::exists(font.file)) << font.file;
    EXPECT_EQ(font.file.stem(), "DejaVuSans-Bold");
    FontAtlas atlas;
    EXPECT_TRUE(atlas.load());
    EXPECT_NE(atlas.glyph(U'A'), nullptr);
}

TEST(FontLookupTest, AFamilyThatIsNotInstalledIsNotReplacedByAnother) {
    const FontLookup font = findFont("Kerbside Nonexistent Sans", /*bold=*/true);
    EXPECT_TRUE(font.file.empty()) << font.file;
    EXPECT_NE(font.error.find("Kerbside Nonexistent Sans Bold"), std::string::npos) << font.error;
}
