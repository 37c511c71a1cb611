/*
 * Puts a closer for the settings scene on the back-key stack; it captures nothing, so running it
 * does not need this component.
 */
#include "game/ui/SettingBackKey.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/boot/FrameworkInit.h"
#include "game/framework/LoadScene.h"
#include "game/framework/SceneName.h"

REGISTER_COMPONENT(SettingBackKey) {}

void SettingBackKey::Start() {
    FrameworkInit::closeList.push_back(std::make_shared<CloseFunc>(
        &gameObject(), [] { LoadScene::unLoadSceneAsync(SceneNameText(SceneName::Setting)); }));
}
