// Paints the game's menu icon, a white parking "P" on a blue road sign, as kerbside.png at each
// size asked for: paint_icon OUTPUT_DIR SIZE... writes OUTPUT_DIR/SIZE/kerbside.png.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string_view>

#include <stb_image_write.h>

#include "platform/ui/SpritePainter.h"

namespace {

using platform::Vec2;
using platform::Vec4;
namespace sdf = platform::sdf;

// Draws the sign from signed distance shapes placed around its centre, independent of the pixel
// size, so one drawing serves each size. Later fills cover earlier ones: the blue gradient goes
// first, then the white border and letter. main() checks, paints and writes one size at a time, so
// a bad size stops the run but leaves the earlier icons on disk.
platform::SpriteImage paintIcon(int size) {
    platform::SpritePainter painter(size, size);
    painter.fillGradient(
        [](Vec2 p) {
            return sdf::box(p, {0.f, 0.f}, {0.94f, 0.94f}, 0.26f);
        },
        Vec4(0.05f, 0.28f, 0.66f, 1.f), Vec4(0.16f, 0.47f, 0.90f, 1.f));
    const Vec4 white(1.f);
    painter.fill(
        [](Vec2 p) {
            // Taking the 0.75 box out of the 0.82 box leaves a band 0.07 wide.
            return sdf::subtract(sdf::box(p, {0.f, 0.f}, {0.82f, 0.82f}, 0.16f),
                                 sdf::box(p, {0.f, 0.f}, {0.75f, 0.75f}, 0.1f));
        },
        white);
    painter.fill(
        [](Vec2 p) {
            const float stem = sdf::box(p, {-0.26f, 0.f}, {0.11f, 0.56f}, 0.02f);
            const float bowl = sdf::subtract(sdf::box(p, {0.02f, 0.23f}, {0.36f, 0.33f}, 0.3f),
                                             sdf::box(p, {0.02f, 0.23f}, {0.15f, 0.13f}, 0.12f));
            // The last term is negative to the right of x = -0.26, the stem's centre line, so the
            // bowl is cut off there and the cut lies under the stem.
            return sdf::unite(stem, sdf::intersect(bowl, -0.26f - p.x));
        },
        white);
    return painter.finish("icon");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: paint_icon OUTPUT_DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        // The end check rejects trailing text such as "64px", which from_chars would otherwise
        // read as 64.
        if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::cerr << "paint_icon: " << text << " is not a size from 16 to 1024\n";
            return 2;
        }
        const platform::SpriteImage icon = paintIcon(size);
        const std::filesystem::path dir = out / std::to_string(size);
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / "kerbside.png";
        // The stride is four bytes per pixel with no row padding: 256 bytes at size 64. A zero
        // return means failure.
        if (!stbi_write_png(file.c_str(), size, size, 4, icon.rgba.data(), size * 4)) {
            std::cerr << "paint_icon: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
