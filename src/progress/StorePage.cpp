// Reads the address at each press, so an edited configuration applies without a restart.
#include "progress/StorePage.h"

#include "platform/app/ConfigFile.h"
#include "platform/app/GameDataDir.h"
#include "platform/app/OpenUrl.h"

namespace progress {

std::string storeUrl() {
    return platform::readConfigString(platform::gameDataDir() / "config" / "kerbside.json", "storeUrl");
}

bool openStorePage() { return platform::openUrl(storeUrl()); }

}  // namespace progress
