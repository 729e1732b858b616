// The game's settings entries.
#include "content/SettingKeys.h"

namespace content {

platform::SettingKeys settingKeys() {
    return {
        {kCameraViewSetting, platform::SettingKind::Text},
    };
}

}  // namespace content
