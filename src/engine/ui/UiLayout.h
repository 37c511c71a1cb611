#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Canvas;
class Component;
class GameObject;

// The layout pass of one canvas, top-down in sibling order: every rect transform brings its
// Transform in line, size fitters size their rectangle, layout groups place their children.
class UiLayout {
  public:
    // The fields of a layout group, size fitter or layout element as a pass read them. Those
    // fields are set in place, with no setter to raise a stamp, so they are compared instead.
    using Fields = std::array<float, 11>;
    struct Watch {
        const Component* component;  // good while the canvas's stamp has not risen
        Fields (*read)(const Component&);
        Fields fields;
    };

    // `watched`, when given, gets the layout components the pass read. With `since` (the stamp
    // of an earlier pass), rectangles whose subtree did not change since and that sit in the
    // same parent rectangle as then are left as that pass left them.
    static void Run(Canvas& canvas, std::vector<Watch>* watched = nullptr, uint64_t since = 0);
    // Whether a watched component's fields differ from what the pass read.
    static bool Changed(const std::vector<Watch>& watched);

  private:
    static bool LeftAsIs(const GameObject& object, Vec2 parentSize, Vec2 parentPivot,
                         uint64_t since);
    static void Visit(GameObject& object, Vec2 parentSize, Vec2 parentPivot,
                      std::vector<Watch>* watched, uint64_t since);
};

}  // namespace engine
