// Leaving a screen: every handler that loads another scene also puts the time scale back to 1,
// so a pause never leaks into the next screen.
#pragma once

#include <string>

namespace shared {

void leaveTo(const std::string& scene);

}  // namespace shared
