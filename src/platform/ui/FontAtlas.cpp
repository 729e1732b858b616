// Glyph rasterising with stb_truetype's distance fields (the implementation lives in -lstb).
#include "platform/ui/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "platform/core/Blob.h"
#include "platform/core/Log.h"
#include "platform/core/ParallelFor.h"
#include "platform/ui/FontLookup.h"

namespace platform {
namespace {

constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
// Distance is stored as 128 / 6 = 21.3 levels per atlas pixel around kOnEdge: 128 on the outline,
// falling to 0 six pixels outside it, which is just where the padding ends. Changing kPadding
// alone keeps that match, since the scale derives from it.
constexpr float kDistanceScale = 128.f / kPadding;
constexpr int kAtlasWidth = 1024;

// No entry may be 0, because load() uses a code point of 0 to mark glyphs the font lacks.
std::vector<char32_t> codePoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                       0x2193, 0x2605, 0x2606, 0x266A, 0x2713, 0x2715, 0xFFFD})
        cps.push_back(c);
    return cps;
}

}  // namespace

// The caller must ensure i < s.size(), as the first byte is read unchecked. Every call moves i on
// by at least one byte, so loops over a string end even on bad input.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i++);
    if (c < 0x80) return c;
    // A lone continuation byte (0x80 to 0xBF) gives -1 and is consumed by itself as one U+FFFD.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F,
    // leaving 2; the next bytes make it 0x82 and then 0x20AC, the euro sign.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so decoding resumes there and a valid
        // character after a truncated one survives.
        if (i >= s.size() || (b(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b(i++) & 0x3F);
    }
    return cp;
}

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

std::filesystem::path FontAtlas::findFile() {
    const FontLookup font = findFont("DejaVu Sans", /*bold=*/true);
    if (font.file.empty()) log::error(font.error + " (Debian package fonts-dejavu-core): labels will not be drawn");
    return font.file;
}

bool FontAtlas::load() {
    const std::filesystem::path file = findFile();
    return !file.empty() && load(file);
}

bool FontAtlas::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    // A file that cannot be opened reads as empty and is caught first. The font info points into
    // `data` rather than copying it, so `data` must live until the last stbtt call below.
    if (data.empty() || !stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        log::error("cannot load the font " + file.string() + ": labels will not be drawn");
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, kPixelHeight);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
    ascent_ = float(asc) * scale;
    descent_ = float(desc) * scale;
    lineGap_ = float(gap) * scale;

    // Rasterise, then shelf-pack into a fixed-width atlas.
    struct Raw {
        char32_t cp;
        int w, h, xoff, yoff;
        unsigned char* bits;
        float advance;
    };
    // The distance fields are the slow part of a first start: each glyph's on a thread of its own
    // (the font is only read), kept in code-point order so the atlas comes out the same.
    const std::vector<char32_t> wanted = codePoints();
    // Sized up front so that each task writes only its own slot, with no lock and no reallocation.
    std::vector<Raw> raws(wanted.size(), Raw{0, 0, 0, 0, 0, nullptr, 0.f});
    parallelFor(wanted.size(), [&](std::size_t i) {
        const char32_t cp = wanted[i];
        // Glyph index 0 means the font has no such character; the slot then keeps cp 0 and is
        // erased below.
        if (cp != ' ' && stbtt_FindGlyphIndex(&font, int(cp)) == 0) return;
        Raw& r = raws[i];
        r.cp = cp;
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&font, int(cp), &adv, &lsb);
        r.advance = float(adv) * scale;
        // A glyph without an outline, such as the space, returns null and leaves the box 0 by 0,
        // but its advance still counts.
        r.bits = stbtt_GetCodepointSDF(&font, scale, int(cp), kPadding, kOnEdge, kDistanceScale, &r.w, &r.h, &r.xoff,
                                       &r.yoff);
    });
    std::erase_if(raws, [](const Raw& r) { return r.cp == 0; });  // glyphs the font lacks
    int x = 1, y = 1, shelf = 0;
    std::vector<std::pair<int, int>> spots;
    for (const Raw& r : raws) {
        // Starts a new shelf when the glyph and its one-texel gap would pass the right edge: at x
        // = 1000 a glyph 30 wide needs 1031 > 1024, so it moves down by the tallest glyph of the
        // shelf plus one.
        if (x + r.w + 1 > kAtlasWidth) x = 1, y += shelf + 1, shelf = 0;
        spots.emplace_back(x, y);
        x += r.w + 1;
        shelf = std::max(shelf, r.h);
    }
    width_ = kAtlasWidth;
    // Doubles up to the first power of two that holds the last shelf: 300 rows needed give 512.
    height_ = 1;
    while (height_ < y + shelf + 1) height_ *= 2;
    pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
    for (std::size_t i = 0; i < raws.size(); ++i) {
        const Raw& r = raws[i];
        const auto [gx, gy] = spots[i];
        for (int row = 0; row < r.h; ++row)
            std::copy_n(r.bits + row * r.w, r.w, pixels_.begin() + std::ptrdiff_t((gy + row) * width_ + gx));
        Glyph g;
        g.uvMin = {float(gx) / float(width_), float(gy) / float(height_)};
        g.uvMax = {float(gx + r.w) / float(width_), float(gy + r.h) / float(height_)};
        // stb measures yoff downwards from the baseline, hence the sign change for a +y up offset.
        g.offset = {float(r.xoff), float(-r.yoff)};
        g.size = {float(r.w), float(r.h)};
        g.advance = r.advance;
        glyphs_[r.cp] = g;
        if (r.bits) stbtt_FreeSDF(r.bits, nullptr);
    }
    asciiKerning_.assign(95 * 95, 0.f);
    for (int a = 32; a < 127; ++a)
        for (int b = 32; b < 127; ++b)
            asciiKerning_[std::size_t((a - 32) * 95 + (b - 32))] =
                float(stbtt_GetCodepointKernAdvance(&font, a, b)) * scale;
    return true;
}

// The field order must match readFrom(). Call it before releasePixels(): without its pixels the
// record no longer has width x height bytes, and readFrom() rejects it.
void FontAtlas::writeTo(BlobWriter& out) const {
    out.put(std::int32_t(width_));
    out.put(std::int32_t(height_));
    out.putVector(pixels_);
    out.put(ascent_);
    out.put(descent_);
    out.put(lineGap_);
    out.putVector(asciiKerning_);
    out.put(std::uint64_t(glyphs_.size()));
    for (const auto& [cp, g] : glyphs_) {
        out.put(cp);
        out.put(g);
    }
}

bool FontAtlas::readFrom(BlobReader& in) {
    std::int32_t w = 0, h = 0;
    std::uint64_t count = 0;
    // The checks run left to right and stop at the first failure, so the sides are known to be
    // within range before their product is compared with the pixel count.
    bool ok = in.get(w) && in.get(h) && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && in.getVector(pixels_) &&
              pixels_.size() == std::size_t(w) * std::size_t(h) && in.get(ascent_) && in.get(descent_) &&
              in.get(lineGap_) && in.getVector(asciiKerning_) &&
              (asciiKerning_.empty() || asciiKerning_.size() == 95 * 95) && in.get(count);
    glyphs_.clear();
    // A count larger than the record holds ends at the first failed read.
    for (std::uint64_t i = 0; ok && i < count; ++i) {
        char32_t cp = 0;
        Glyph g;
        ok = in.get(cp) && in.get(g);
        if (ok) glyphs_.emplace(cp, g);
    }
    // Members may be half overwritten by now, so the whole atlas is reset.
    if (!ok) {
        *this = FontAtlas();
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

const Glyph* FontAtlas::glyph(char32_t c) const {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return &it->second;
    return nullptr;
}

// Pairs outside printable ASCII get no kerning, which also covers the 0 that measure() passes as
// the character before the first.
float FontAtlas::kerning(char32_t a, char32_t b) const {
    if (a < 32 || a >= 127 || b < 32 || b >= 127 || asciiKerning_.empty()) return 0.f;
    return asciiKerning_[std::size_t((a - 32) * 95 + (b - 32))];
}

// Advances are in atlas pixels at height 48, so at fontSize 24 an advance of 30 with kerning -2
// adds 14. Line breaks are not treated specially: a newline has no glyph and counts as '?'.
float FontAtlas::measure(std::string_view text, float fontSize) const {
    const float s = fontSize / kPixelHeight;
    float w = 0.f;
    char32_t prev = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (const Glyph* g = glyph(c)) w += (g->advance + kerning(prev, c)) * s;
        prev = c;
    }
    return w;
}

}  // namespace platform
