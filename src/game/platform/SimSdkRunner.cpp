/*
 * Polls on every update until the advert delay has passed and the bridge object exists, then sends
 * it one message and stays silent afterwards.
 */
#include "game/platform/SimSdkRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "game/platform/PlatformSdk.h"

void SimSdkRunner::Update() {
    if (announced_ || engine::Time::realtimeSinceStartup() < advertReadySeconds)
        return;
    if (engine::GameObject::Find(PlatformSdk::kBridgeObject) == nullptr)
        return;
    announced_ = true;
    engine::Messages::Send(PlatformSdk::kBridgeObject, "OnIncludeAd", "true");
}
