/*
 * Owns the one installed library.
 */
#include "game/platform/PlatformSdk.h"

#include "game/platform/NoSdk.h"

namespace {
// Made on first use, so Instance() works before any Install.
std::unique_ptr<PlatformSdk>& Installed() {
    static std::unique_ptr<PlatformSdk> sdk = std::make_unique<NoSdk>();
    return sdk;
}
}  // namespace

PlatformSdk& PlatformSdk::Instance() {
    return *Installed();
}

void PlatformSdk::Install(std::unique_ptr<PlatformSdk> sdk) {
    // Destroys the previous library; references to it end here.
    Installed() = sdk ? std::move(sdk) : std::make_unique<NoSdk>();
}
