// The browser has no fontconfig: the page's data carries the faces the game draws with, under
// fonts/ in the game's data, named as their packages name them (DejaVuSans-Bold.ttf).
#include <system_error>

#include "platform/system/GameDataDir.h"
#include "platform/ui/FontLookup.h"

namespace platform {

FontLookup findFont(const std::string& family, bool bold) {
    std::string name;
    for (const char c : family)
        if (c != ' ') name += c;
    const std::filesystem::path file = gameDataDir() / "fonts" / (name + (bold ? "-Bold" : "") + ".ttf");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return {file, {}};
    return {{}, family + (bold ? " Bold" : "") + " is not in the page's data (" + file.string() + ")"};
}

}  // namespace platform
