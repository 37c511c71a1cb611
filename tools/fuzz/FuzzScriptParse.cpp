// libFuzzer target: arbitrary bytes as a --script file. A bad script must end in ScriptError
// naming its line; one that reads gives commands a run can reach: finite, non-negative times
// and finite points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontend/ScriptPlayer.h"
#include "tools/fuzz/FuzzSupport.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const frontend::ScriptPlayer script = frontend::ScriptPlayer::Parse(text, "fuzz.txt");
        double last = -1;
        for (const auto& command : script.commands()) {
            Check(std::isfinite(command.at) && command.at >= 0);
            Check(std::isfinite(command.canvasPoint.x) && std::isfinite(command.canvasPoint.y));
            Check(command.line >= 1);
            Check(command.at >= last);  // played in time order
            last = command.at;
        }
    } catch (const frontend::ScriptError&) {
    }
    return 0;
}
