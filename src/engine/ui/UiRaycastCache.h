#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Matrix2D.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class GameObject;
class Graphic;
class ICanvasRaycastFilter;

// The raycast targets of one canvas as a walk down its tree found them, so a raycast under an
// unchanged canvas tests a flat list instead of walking again. The pointers in it are good
// while the canvas's layout stamp has not risen past `builtAt` (nothing under it was added,
// removed, moved, shown, hidden, enabled or disabled since); the flags the walk read in place
// are compared before each use.
struct UiRaycastCache {
    struct Target {
        GameObject* object;
        Matrix2D toLocal;  // canvas units to the object's space
        bool hasClip;
        Rect clip;
        uint32_t graphicsEnd;  // its candidate graphics: graphics[previous end, graphicsEnd)
        uint32_t filtersBegin;
        uint32_t filtersEnd;  // the filters on it and above it: filters[begin, end)
    };
    struct Flag {
        const bool* field;
        bool value;
    };

    uint64_t builtAt = 0;  // 0: not built
    // When a raycast last found them stale. Kept again only when a second raycast comes before
    // the next change: a canvas that changes every frame under one raycast a frame just walks.
    uint64_t missedAt = 0;
    Vec2 canvasSize{-1, -1};
    std::vector<Target> targets;  // in drawing order (topmost last)
    std::vector<Graphic*> graphics;
    std::vector<const ICanvasRaycastFilter*> filters;
    std::vector<Flag> flags;

    bool FlagsHold() const {
        for (const Flag& f : flags) {
            if (*f.field != f.value)
                return false;
        }
        return true;
    }
    void Clear() {
        builtAt = 0;
        targets.clear();
        graphics.clear();
        filters.clear();
        flags.clear();
    }
};

}  // namespace engine
