/*
 * Scales an object once, in Start, so that its picture fills the camera's view; a later change of
 * zoom or aspect needs another call.
 */
#include "game/floor/SetSpriteMaskUnit.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/floor/GameManager.h"

REGISTER_COMPONENT(SetSpriteMaskUnit) {
    type.Field("isMask", &SetSpriteMaskUnit::isMask);
}

void SetSpriteMaskUnit::Start() {
    mCamera = GameManager::mCamera();
    MatchingAnimatorToCamera();
}

void SetSpriteMaskUnit::MatchingAnimatorToCamera() {
    if (!mCamera)
        return;
    engine::Vec2 spriteSize;
    if (isMask) {
        if (const auto* mask = GetComponent<engine::SpriteMask>())
            spriteSize = mask->spriteSize();
    } else if (const auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        spriteSize = renderer->spriteSize();
    }
    // No component or no picture leaves no usable size, and the divisions below need one above
    // zero.
    if (spriteSize.x <= 0 || spriteSize.y <= 0)
        return;
    // orthographicSize is half the view's height: 5 at aspect 0.5 gives a view 5 wide and 10 high,
    // so a 2 by 2 sprite is scaled to 2.5 and 5.
    const float h = 2 * mCamera->orthographicSize;
    const float w = h * mCamera->aspect();
    const engine::Vec3 s = transform().localScale();
    transform().SetLocalScale({w / spriteSize.x, h / spriteSize.y, s.z});
}
