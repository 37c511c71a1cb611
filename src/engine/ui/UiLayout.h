#pragma once

#include "engine/core/Vector.h"

namespace engine {

class Canvas;
class GameObject;

// The layout pass of one canvas, top-down in sibling order: every rect transform brings its
// Transform in line, size fitters size their rectangle, layout groups place their children.
class UiLayout {
  public:
    static void Run(Canvas& canvas);

  private:
    static void Visit(GameObject& object, Vec2 parentSize, Vec2 parentPivot);
};

}  // namespace engine
