#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/framework/SceneName.h"

namespace engine {
class GameObject;
class UiAnimation;
}  // namespace engine

// Closing a view after its animation, and greying a view out.
//
//   StartCoroutine(MyTools::CloseView(animation, &gameObject()));   // after the close clip
namespace MyTools {
// Waits (checking at the end of each frame) while the animation plays, then unloads the
// scene `sceneName` when isScene is set, else hides the view. A stopped animation hides
// it in the same frame.
engine::Routine CloseView(engine::Ref<engine::UiAnimation> anim,
                          engine::Ref<engine::GameObject> view, bool isScene = false,
                          SceneName sceneName = SceneName::Setting);
// Every active image and text under target (itself included) greyed, or back to normal.
void SetUITargetToGray(engine::GameObject& target, bool isGray);
}  // namespace MyTools
