// Finds a font file through fontconfig, the way the desktop finds its fonts, and says so when only
// a stand-in face is installed rather than drawing with the wrong one.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

struct FontLookup {
    std::filesystem::path file;  // empty: not installed
    std::string error;           // why not
};

FontLookup findFont(const std::string& family, bool bold);

}  // namespace platform
