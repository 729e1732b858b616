// Write-then-save helpers over the engine's preference store.
#include "save/Store.h"

#include "platform/prefs/PreferenceStore.h"
#include "save/PrefKeys.h"

namespace save {

using platform::Prefs;

// Wraps the preference store so that each write is followed by a save, while reads pass straight
// through. toggleSetting writes through writeInt and so saves too.
void writeInt(std::string_view key, int value) {
    Prefs::setInt(key, value);
    Prefs::save();
}

void writeString(std::string_view key, std::string value) {
    Prefs::setString(key, std::move(value));
    Prefs::save();
}

int readInt(std::string_view key, int fallback) { return Prefs::getInt(key, fallback); }
std::string readString(std::string_view key) { return Prefs::getString(key); }

int toggleSetting(std::string_view key) {
    // A missing key reads as 0, so its first toggle stores 1.
    const int value = readInt(key);
    if (value != 0 && value != 1) return value;
    writeInt(key, 1 - value);
    return 1 - value;
}

platform::Color32 storedPaint() {
    // Each channel falls back separately, and alpha is fixed at 255.
    return {std::uint8_t(readInt(kRed, kDefaultPaint.r)), std::uint8_t(readInt(kGreen, kDefaultPaint.g)),
            std::uint8_t(readInt(kBlue, kDefaultPaint.b)), 255};
}

}  // namespace save
