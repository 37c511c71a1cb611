/*
 * Tests both conditions afresh on each call, so a later Install counts at once.
 */
#include "game/platform/PhonePlatform.h"

#include "game/config/DataManager.h"
#include "game/platform/PlatformSdk.h"

bool MyTools::IsPhonePlatform() {
    return DataManager::GameSettings().isUseSdk && PlatformSdk::Instance().IsPresent();
}
