// The rating buttons' target: the game's page in the store, whose address is configuration
// ("storeUrl" in config/kerbside.json, empty by default). Nothing is opened without one.
#pragma once

#include <string>

namespace shared {

// The configured store address ("" when none).
std::string storeUrl();
// Opens the store page with the system opener when an https address is configured.
bool openStorePage();

}  // namespace shared
