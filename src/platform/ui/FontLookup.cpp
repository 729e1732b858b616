// fontconfig's best match for a family, accepted only when it is that family (and bold if asked):
// fontconfig always answers with something, often another font entirely.
#include "platform/ui/FontLookup.h"

#include <strings.h>

#include <memory>

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool hasFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    return false;
}

}  // namespace

FontLookup findFont(const std::string& family, bool bold) {
    const std::string wanted = family + (bold ? " Bold" : "");
    if (!FcInit()) return {{}, "fontconfig cannot start, so " + wanted + " cannot be found"};
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    int weight = 0;
    FcChar8* file = nullptr;
    if (!match || !hasFamily(match.get(), family) ||
        FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch ||
        (bold && weight < FC_WEIGHT_BOLD) || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {{}, "the font " + wanted + " is not installed"};
    return {reinterpret_cast<const char*>(file), {}};
}

}  // namespace platform
