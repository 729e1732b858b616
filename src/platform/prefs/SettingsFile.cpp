// settings.json: read once at start, rewritten whole through a temporary file and a rename.
#include "platform/prefs/SettingsFile.h"

#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/SavedFiles.h"

namespace platform {

SettingsFile::SettingsFile() = default;

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_);
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    log::warning("settings: " + file_.string() + " is not a JSON object; using the defaults");
    dirty_ = true;  // the next save replaces the broken file
}

template <class T>
T SettingsFile::read(std::string_view key, const T& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, int>) {
        return it->is_number_integer() ? it->template get<int>() : fallback;
    } else {
        return it->is_string() ? it->template get<std::string>() : fallback;
    }
}

template <class T>
void SettingsFile::write(std::string_view key, const T& value) {
    nlohmann::json& slot = values_[std::string(key)];
    if (slot == nlohmann::json(value)) return;
    slot = value;
    dirty_ = true;
}

int SettingsFile::getInt(std::string_view key, int fallback) const { return read(key, fallback); }
bool SettingsFile::getBool(std::string_view key, bool fallback) const { return read(key, fallback); }
std::string SettingsFile::getString(std::string_view key, const std::string& fallback) const {
    return read(key, fallback);
}
void SettingsFile::setInt(std::string_view key, int value) { write(key, value); }
void SettingsFile::setBool(std::string_view key, bool value) { write(key, value); }
void SettingsFile::setString(std::string_view key, const std::string& value) { write(key, value); }

bool SettingsFile::save() {
    if (!dirty_) return true;
    if (file_.empty()) return false;
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << values_.dump(2) << '\n';
        out.flush();
        if (!out) {
            log::warning("settings: cannot write " + temporary.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        log::warning("settings: cannot replace " + file_.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    dirty_ = false;
    keepSavedFiles();
    return true;
}

namespace {
SettingsFile* settings() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().system<SettingsFile>();
}
// Settings change rarely and must survive a kill: each change is saved at once.
template <class Write>
void change(Write write) {
    if (SettingsFile* s = settings()) {
        write(*s);
        s->save();
    }
}
}  // namespace

int Settings::getInt(std::string_view key, int fallback) {
    auto* s = settings();
    return s ? s->getInt(key, fallback) : fallback;
}
bool Settings::getBool(std::string_view key, bool fallback) {
    auto* s = settings();
    return s ? s->getBool(key, fallback) : fallback;
}
std::string Settings::getString(std::string_view key, const std::string& fallback) {
    auto* s = settings();
    return s ? s->getString(key, fallback) : fallback;
}
void Settings::setInt(std::string_view key, int value) {
    change([&](SettingsFile& s) { s.setInt(key, value); });
}
void Settings::setBool(std::string_view key, bool value) {
    change([&](SettingsFile& s) { s.setBool(key, value); });
}
void Settings::setString(std::string_view key, const std::string& value) {
    change([&](SettingsFile& s) { s.setString(key, value); });
}

}  // namespace platform
