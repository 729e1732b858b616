// Fuzz target: any text given to the level and environment loaders yields a level or one message
// naming the file, never a crash, a hang or a sanitizer report.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/LevelFile.h"

namespace {

template <class T>
void expectVerdict(const level::Loaded<T>& loaded, std::string_view file) {
    if (loaded) return;
    if (loaded.error.rfind(std::string(file) + ": ", 0) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    expectVerdict(level::parseLevel(text, "level12.json"), "level12.json");
    expectVerdict(level::parseEnvironment(text, "city.json"), "city.json");
    return 0;
}
