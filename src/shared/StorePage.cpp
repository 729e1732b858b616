// Reads the address at each press, so an edited configuration applies without a restart.
#include "shared/StorePage.h"

#include "platform/system/ConfigFile.h"
#include "platform/system/GameDataDir.h"
#include "platform/system/OpenUrl.h"

namespace shared {

std::string storeUrl() {
    return platform::readConfigString(platform::gameDataDir() / "config" / "kerbside.json", "storeUrl");
}

bool openStorePage() { return platform::openUrl(storeUrl()); }

}  // namespace shared
