/*
 * Turns command line options into boot state: it installs the publisher library, then fills
 * FrameworkInit::overrides. It has to run before FrameworkInit::Awake and Start, which read those
 * overrides.
 */
#include "game/boot/GameLaunch.h"

#include <memory>
#include <stdexcept>

#include "game/boot/FrameworkInit.h"
#include "game/framework/Language.h"
#include "game/platform/PlatformSdk.h"
#include "game/platform/SimSdk.h"

void GameLaunch::Apply(const GameLaunchOptions& options) {
    if (options.sdk == "sim") {
        PlatformSdk::Install(std::make_unique<SimSdk>(SimSdkConfig::Load(), options.dataDir));
    } else if (options.sdk == "none") {
        PlatformSdk::Install(nullptr);
    } else {
        throw std::runtime_error("--sdk " + options.sdk + ": expected none or sim");
    }

    // An empty guide matches no branch and leaves the override unset, so the scene's value stands.
    if (options.guide == "on") {
        FrameworkInit::overrides.isShowGuide = true;
    } else if (options.guide == "off") {
        FrameworkInit::overrides.isShowGuide = false;
    } else if (!options.guide.empty()) {
        throw std::runtime_error("--guide " + options.guide + ": expected on or off");
    }

    if (!options.lang.empty()) {
        FrameworkInit::overrides.language = LanguageFromCode(options.lang);
        if (!FrameworkInit::overrides.language)
            throw std::runtime_error("--lang " + options.lang + ": expected zh or en");
    }
    // Without the option the override stays unset rather than false, so the scene's isDebug still
    // applies.
    if (options.debug)
        FrameworkInit::overrides.isDebug = true;
}
