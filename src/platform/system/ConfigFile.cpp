// nlohmann::json over a whole small file; every failure reads as "not configured".
#include "platform/system/ConfigFile.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {

std::string readConfigString(const std::filesystem::path& file, std::string_view key) {
    std::ifstream in(file);
    if (!in) return {};
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::warning(file.string() + ": not a JSON object; using no configuration from it");
        return {};
    }
    const auto it = doc.find(std::string(key));
    if (it == doc.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

}  // namespace platform
