#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class DrawList;

// The UI of one Engine: its enabled canvases and pointer state. Made for Engine::Current() by
// the first canvas that is enabled; from then on, every frame, it lays out the canvases that
// changed in Engine::Phase::Input, answers the pointer first through PointerRouter's UI handler
// (a hit on the UI keeps the world from seeing the press), and draws the canvases over the
// world as a RenderPass overlay. It ends with its Engine.
class UiSystem {
  public:
    static UiSystem& Current();
    // The current Engine's, or null before its first canvas.
    static UiSystem* Find();

    UiSystem() = default;
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Enabled root canvases in drawing order. Good until the next call (asked for every frame
    // and by every raycast, so it is built in place).
    const std::vector<Canvas*>& canvases();
    // Lays out every canvas (Canvas::ForceUpdateCanvases).
    void Layout();
    // Lays out the canvases something changed in since their last pass (every frame).
    void LayoutChanged();
    void Draw(DrawList& list);
    EventSystem& events() { return events_; }

  private:
    static void RunLayout(Canvas& canvas, bool whole);

    struct Entry {
        Ref<Canvas> canvas;
        uint64_t serial;
    };
    std::vector<Entry> canvases_;
    std::vector<Entry> live_;
    std::vector<Canvas*> sorted_;
    uint64_t nextSerial_ = 1;
    EventSystem events_;
    int overlayId_ = 0;
};

}  // namespace engine
