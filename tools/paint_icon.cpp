// Paints the game's icon as kerbside.png at each size asked for: paint_icon OUTPUT_DIR SIZE...
// writes OUTPUT_DIR/SIZE/kerbside.png.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string_view>

#include <stb_image_write.h>

#include "content/AppIcon.h"

// Handles the sizes in order, checking, painting and writing each before looking at the next, so a
// refused size leaves the earlier icons on disk. Bad arguments end with 2, a failed write with 1.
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
        // The whole argument must be a number: "64px" parses as 64 but stops at the p, so it is
        // refused.
        if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::cerr << "paint_icon: " << text << " is not a size from 16 to 1024\n";
            return 2;
        }
        const platform::SpriteImage icon = content::paintAppIcon(size);
        const std::filesystem::path dir = out / std::to_string(size);
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / "kerbside.png";
        // Four bytes per pixel in tightly packed rows: at size 64 a row is 256 bytes.
        if (!stbi_write_png(file.c_str(), size, size, 4, icon.rgba.data(), size * 4)) {
            std::cerr << "paint_icon: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
