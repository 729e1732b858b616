// Numbers a person typed (the command line, automation scripts): the whole text, a plain decimal.
#pragma once

#include <string>

namespace platform {

// As from_chars reads a double, with no sign, blank, hex or infinity; false on anything else or
// on a value out of range. (strtod underneath: the web build's C++ library has no from_chars
// for doubles.)
bool parseDecimal(const std::string& text, double& out);

}  // namespace platform
