// fontconfig's best match for a family, accepted only when it is that family (and bold if asked):
// fontconfig always answers with something, often another font entirely. Each lookup loads its
// own configuration and frees it (a few milliseconds, once a start), so the library's process-wide
// state is never left behind.
#include "platform/ui/FontLookup.h"

#include <strings.h>

#include <memory>

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

struct FontconfigDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Pattern = std::unique_ptr<FcPattern, FontconfigDeleter>;
using Config = std::unique_ptr<FcConfig, FontconfigDeleter>;

bool hasFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    return false;
}

}  // namespace

FontLookup findFont(const std::string& family, bool bold) {
    const std::string wanted = family + (bold ? " Bold" : "");
    const Config config(FcInitLoadConfigAndFonts());
    if (!config) return {{}, "fontconfig cannot start, so " + wanted + " cannot be found"};
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
    int weight = 0;
    FcChar8* file = nullptr;
    if (!match || !hasFamily(match.get(), family) ||
        FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch || (bold && weight < FC_WEIGHT_BOLD) ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {{}, "the font " + wanted + " is not installed"};
    return {reinterpret_cast<const char*>(file), {}};
}

}  // namespace platform
