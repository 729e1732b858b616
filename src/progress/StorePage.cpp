// Reads the address at each press, so an edited configuration applies without a restart.
#include "progress/StorePage.h"

#include "platform/app/ConfigFile.h"
#include "platform/app/OpenUrl.h"

namespace progress {

std::string storeUrl() {
    return platform::readConfigString(std::filesystem::path(KERBSIDE_CONFIG_DIR) / "kerbside.json", "storeUrl");
}

bool openStorePage() { return platform::openUrl(storeUrl()); }

}  // namespace progress
