// Fuzz target: any text given to the script parser is accepted or refused with one short
// "FILE:LINE: message" free of control bytes, never a crash, a hang, a huge allocation or a
// sanitizer report.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Engine engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::ScriptRunner runner(engine, text, "fuzz.script");
    if (runner.failed() && (runner.error().rfind("fuzz.script:", 0) != 0 || runner.error().size() > 1000)) std::abort();
    // Nothing in a message may drive the terminal it is shown on.
    for (const char c : runner.error())
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    return 0;
}
