// settings.json: read once at start, rewritten whole through a new file and a rename.
#include "platform/prefs/SettingsFile.h"

#include <fstream>
#include <limits>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/prefs/SavedFiles.h"

namespace platform {
namespace {

// Turns the C++ type of an accessor into the kind a key must be declared with; read() and write()
// compare the two. Whatever is neither bool nor int counts as Text, so a further type needs its
// own line here.
template <class T>
constexpr SettingKind kindOf() {
    if constexpr (std::is_same_v<T, bool>) return SettingKind::Flag;
    if constexpr (std::is_same_v<T, int>) return SettingKind::Integer;
    return SettingKind::Text;
}

bool isOfKind(const nlohmann::json& value, SettingKind kind) {
    switch (kind) {
        case SettingKind::Integer:
            // The parser also accepts integers wider than int: 3000000000 passes the first test
            // but exceeds 2147483647, so load() drops the entry. A number written as 1.0 is a
            // float and fails the first test.
            return value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max();
        case SettingKind::Flag:
            return value.is_boolean();
        case SettingKind::Text:
            return value.is_string();
    }
    return false;
}

// The file's text; empty with `problem` set when it is too big to be one of ours. Reads at most
// one byte past the bound, whatever the file is (a link to a device never ends).
std::string readBounded(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    // The extra byte tells a file of exactly 65536 bytes, which is accepted, from a longer one,
    // which fills all 65537.
    std::string text(SettingsFile::kMaxFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A shorter file ends the read early, so the text is cut to what arrived. A file that cannot
    // be opened gives empty text, which load() reports as not a JSON object.
    text.resize(std::size_t(in.gcount()));
    if (text.size() > SettingsFile::kMaxFileBytes) {
        problem = "is larger than " + std::to_string(SettingsFile::kMaxFileBytes / 1024) + " KB";
        return {};
    }
    return text;
}

}  // namespace

SettingsFile::SettingsFile(SettingKeys known) : known_(std::move(known)) {}

SettingsFile::SettingsFile(std::filesystem::path file, SettingKeys known)
    : file_(std::move(file)), known_(std::move(known)) {
    load();
}

void SettingsFile::load() {
    std::error_code ec;
    // With the error code, a failed lookup counts as a missing file instead of throwing. dirty_
    // stays false, so no file is created until a setting changes.
    if (!std::filesystem::exists(file_, ec)) return;
    std::string problem;
    const std::string text = readBounded(file_, problem);
    bool tooDeep = false;
    nlohmann::json parsed;
    if (problem.empty()) {
        // The parser keeps its own stack, but what it builds is walked recursively later: stop
        // keeping anything past the depth a flat object needs.
        const auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // Once set, the flag stays set, so shallower events after the deep part are refused
            // too. In {"a":[[[[1]]]]} the 1 sits at depth 5, over the limit of 4.
            tooDeep = tooDeep || depth > kMaxDepth;
            return !tooDeep;
        };
        parsed = nlohmann::json::parse(text, limitDepth, /*allow_exceptions=*/false);
        // Tested first because refusing the outermost object also leaves a non-object, and the
        // message would then name the wrong problem.
        if (tooDeep)
            problem = "is nested deeper than settings are";
        else if (!parsed.is_object())
            problem = "is not a JSON object";
    }
    if (!problem.empty()) {
        log::warning("settings: " + file_.string() + " " + problem + "; using the defaults");
        dirty_ = true;  // the next save replaces the broken file
        return;
    }
    // Walks the declared keys, not the file's, so stray entries stay out of values_ and vanish
    // from the file at the next save that writes.
    for (const SettingKey& key : known_)
        if (const auto it = parsed.find(key.name); it != parsed.end() && isOfKind(*it, key.kind))
            values_[key.name] = std::move(*it);
}

// The pointer leads into known_, which is not changed after construction.
const SettingKey* SettingsFile::declared(std::string_view key) const {
    for (const SettingKey& k : known_)
        if (k.name == key) return &k;
    return nullptr;
}

template <class T>
T SettingsFile::read(std::string_view key, const T& fallback) const {
    const SettingKey* k = declared(key);
    if (!k || k->kind != kindOf<T>()) {
        log::error("settings: \"" + std::string(key) + "\" is not a declared setting of this kind");
        return fallback;
    }
    const auto it = values_.find(key);
    // load() and write() store a value only under its declared kind, so the conversion fits. The
    // fallback is returned without being stored.
    return it == values_.end() ? fallback : it->template get<T>();
}

template <class T>
void SettingsFile::write(std::string_view key, const T& value) {
    const SettingKey* k = declared(key);
    if (!k || k->kind != kindOf<T>()) {
        log::error("settings: \"" + std::string(key) + "\" is not a declared setting of this kind; not kept");
        return;
    }
    // A key without a value gets a null here, which equals no int, bool or string, so its first
    // write counts as a change even when it matches the caller's fallback.
    nlohmann::json& slot = values_[k->name];
    if (slot == nlohmann::json(value)) return;
    slot = value;
    dirty_ = true;
}

// T comes from the argument's type, so getInt on a key declared as Flag logs an error and returns
// the fallback.
int SettingsFile::getInt(std::string_view key, int fallback) const { return read(key, fallback); }
bool SettingsFile::getBool(std::string_view key, bool fallback) const { return read(key, fallback); }
std::string SettingsFile::getString(std::string_view key, const std::string& fallback) const {
    return read(key, fallback);
}
void SettingsFile::setInt(std::string_view key, int value) { write(key, value); }
void SettingsFile::setBool(std::string_view key, bool value) { write(key, value); }
void SettingsFile::setString(std::string_view key, const std::string& value) { write(key, value); }

bool SettingsFile::save() {
    // Comes before the path test, so a memory-only store with no changes still reports success.
    if (!dirty_) return true;
    if (file_.empty()) return false;
    if (const std::string error = writeFileAtomically(file_, values_.dump(2) + "\n"); !error.empty()) {
        log::warning("settings: " + error);
        return false;
    }
    // Cleared only after the write succeeded; after a failure the next save() tries again.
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
    // Without an engine or a settings system the change is dropped silently. Setting the value
    // already held leaves dirty_ alone, so save() then returns without touching the disk.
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
    // change() runs the lambda before it returns, so capturing the arguments by reference is
    // enough.
    change([&](SettingsFile& s) { s.setInt(key, value); });
}
void Settings::setBool(std::string_view key, bool value) {
    change([&](SettingsFile& s) { s.setBool(key, value); });
}
void Settings::setString(std::string_view key, const std::string& value) {
    change([&](SettingsFile& s) { s.setString(key, value); });
}

}  // namespace platform
