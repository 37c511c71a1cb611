#pragma once

#include <functional>

namespace engine {

class DrawList;
class Engine;
class WorldDrawCache;

// Builds the frame's draw list in the engine's render phase, in this order:
//  1. the clear colour: the background of Camera::main() (black without a camera);
//  2. the world seen through Camera::main(): SpriteRenderer, TextMesh and SkeletonAnimation,
//     sorted by RenderSortKey (sorting order, then y for renderers sorted by y, then z, then
//     scene order; figures are always sorted by y), clipped by the active SpriteMask for those
//     with a mask interaction;
//  3. overlays in rising `order` (equal orders in the order they were added). The UI canvas
//     adds itself here: everything it emits lies over the world.
// The front end draws the list after the frame (DrawList::Current()).
class RenderPass {
  public:
    using Overlay = std::function<void(DrawList&)>;
    static constexpr int kUiOrder = 0;        // screen canvases
    static constexpr int kDebugOrder = 1000;  // developer panels over everything

    // Installs the pass as a render-phase handler of `engine`; returns the handler id.
    static int Attach(Engine& engine);
    // Clears `list` and fills it from scratch.
    static void Build(DrawList& list);
    // The same list, with what `cache` kept from the frames before (what the handler does to
    // DrawList::Current()).
    static void Build(DrawList& list, WorldDrawCache& cache);

    // Overlays stay until removed; they outlive engines, so remove them with their owner.
    static int AddOverlay(int order, Overlay overlay);
    static void RemoveOverlay(int id);

  private:
    static void BuildWorld(DrawList& list, WorldDrawCache& cache);
};

}  // namespace engine
