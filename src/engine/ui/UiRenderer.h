#pragma once

namespace engine {

class Canvas;
class DrawList;
class GameObject;
struct UiNodeState;

// Appends a canvas to the draw list: its graphics (and UI figures) in hierarchy order, later
// siblings over earlier ones, each mask's children between a clip push and pop. Subtrees whose
// group alpha is 0 and graphics wholly outside their clip are left out.
class UiRenderer {
  public:
    static void Draw(Canvas& canvas, DrawList& list);

  private:
    struct Frame;
    static void Visit(GameObject& object, UiNodeState state, const Frame& frame);
};

}  // namespace engine
