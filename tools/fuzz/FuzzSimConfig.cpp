// libFuzzer target: arbitrary bytes as the simulated platform's answers (Platform/sim.json).
// A bad file must end in std::runtime_error naming it, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "game/platform/SimSdkConfig.h"
#include "tools/fuzz/FuzzSupport.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const SimSdkConfig config = SimSdkConfig::Parse(text, "Platform/sim");
        // The run waits on these: they must be times a run can reach.
        Check(std::isfinite(config.advertReadySeconds) && config.advertReadySeconds >= 0);
        Check(std::isfinite(config.advertSeconds) && config.advertSeconds >= 0);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
