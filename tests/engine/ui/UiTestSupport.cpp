/*
 * Raycasts at a screen point after forcing a canvas update, so changes not yet stepped count too.
 */
#include "UiTestSupport.h"

#include "engine/ui/UiRaycaster.h"

namespace uitest {

std::string UiTest::HitAt(engine::Vec2 at) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RaycastResult hit = engine::UiRaycaster::Raycast(at);
    return hit ? hit.gameObject->name() : std::string();
}

}  // namespace uitest
