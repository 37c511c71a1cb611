/*
 * Closes a view once its animation is over, and switches the grey look of a view's images and
 * texts. CloseView is a coroutine, so its wait spreads over frames without blocking the game.
 */
#include "game/framework/ViewTools.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "game/framework/LoadScene.h"

engine::Routine MyTools::CloseView(engine::Ref<engine::UiAnimation> anim,
                                   engine::Ref<engine::GameObject> view, bool isScene,
                                   SceneName sceneName) {
    // An empty anim counts as finished, and it is tested again after each wait.
    while (anim && anim->isPlaying())
        co_await engine::WaitForEndOfFrame();
    if (isScene)
        LoadScene::unLoadSceneAsync(SceneNameText(sceneName));
    else if (view)
        view->SetActive(false);
}

void MyTools::SetUITargetToGray(engine::GameObject& target, bool isGray) {
    for (engine::Image* image : target.GetComponentsInChildren<engine::Image>())
        image->grey = isGray;
    for (engine::Text* text : target.GetComponentsInChildren<engine::Text>())
        text->grey = isGray;
}
