// The game's own entries in settings.json, beside the engine's window and graphics entries. A new
// setting of the game is one more row in settingKeys().
#pragma once

#include "platform/prefs/SettingsFile.h"

namespace content {

inline constexpr char kCameraViewSetting[] = "cameraView";

platform::SettingKeys settingKeys();

}  // namespace content
