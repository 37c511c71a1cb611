/*
 * Builds the two stock window clips; the values follow the field order of the struct.
 */
#include "engine/ui/UiAnimationClip.h"

namespace engine {

UiAnimationClip UiAnimationClip::Show() {
    return {"UI Show", 0.2f, 0.8f, 1.0f, 0.0f, 1.0f, Ease::OutBack};
}

UiAnimationClip UiAnimationClip::Close() {
    return {"UI Close", 0.2f, 1.0f, 0.8f, 1.0f, 0.0f, Ease::InQuad};
}

}  // namespace engine
