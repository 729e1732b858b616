/*
 * Parses text with strtod, screening characters beforehand and checking the outcome afterwards.
 */
#include "platform/core/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace platform {

bool parseDecimal(const std::string& text, double& out) {
    // strtod alone would accept leading blanks, a plus sign and hex.
    if (text.empty() || text.find_first_of(" \t\n\r\f\v+xX") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace platform
