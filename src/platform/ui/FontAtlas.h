// The text font: DejaVu Sans Bold rendered once into a signed-distance atlas (one byte a texel),
// so labels stay crisp at every size. Holds glyph boxes, advances and kerning; CPU only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class BlobWriter;
class BlobReader;

struct Glyph {
    Vec2 uvMin{0.f}, uvMax{0.f};  // in the atlas, v down
    Vec2 offset{0.f};             // from the pen on the baseline to the box's top-left, +y up (atlas pixels)
    Vec2 size{0.f};               // box size in atlas pixels
    float advance = 0.f;
};

class FontAtlas {
public:
    static constexpr float kPixelHeight = 48.f;  // glyph size the atlas is made at
    static constexpr int kMaxSide = 8192;        // no atlas made at that size is larger

    FontAtlas();
    ~FontAtlas();
    // DejaVu Sans Bold as fontconfig finds it; false (logged, naming the package) when missing.
    bool load();
    // That font's file; empty (logged, naming the package) when missing.
    static std::filesystem::path findFile();
    // False (logged) when the file is missing or not a font; text then draws nothing.
    bool load(const std::filesystem::path& file);
    bool loaded() const { return !glyphs_.empty(); }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Frees the distance field once the GL holds its own copy: laying text out needs the glyphs.
    void releasePixels() { pixels_ = {}; }

    // The glyph of a code point; '?' for one the atlas lacks; null before load.
    const Glyph* glyph(char32_t c) const;
    float kerning(char32_t a, char32_t b) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // Width of a run of UTF-8 text at `fontSize`.
    float measure(std::string_view utf8, float fontSize) const;

    // Saving and restoring what load() made (the UI art cache). readFrom leaves the atlas
    // unloaded and returns false on a short or inconsistent record (an empty atlas is one: only
    // a loaded font is kept).
    void writeTo(BlobWriter& out) const;
    bool readFrom(BlobReader& in);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<float> asciiKerning_;  // 95 x 95 printable ASCII pairs
    float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f;
};

// Decodes one UTF-8 code point at `i` and advances it; bad bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i);

}  // namespace platform
