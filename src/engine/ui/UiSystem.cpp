#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

UiSystem* UiSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<UiSystem>() : nullptr;
}

UiSystem& UiSystem::Current() {
    if (UiSystem* ui = Find())
        return *ui;
    Engine& engine = Engine::Current();
    auto ui = std::make_shared<UiSystem>();
    std::weak_ptr<UiSystem> weak = ui;
    engine.AddPhaseHandler(Engine::Phase::Input, [ui] { ui->LayoutChanged(); });
    PointerRouter::SetUiHandler([weak](const PointerEvent& e) {
        auto self = weak.lock();
        return self != nullptr && self->events().Process(e);
    });
    ui->overlayId_ = RenderPass::AddOverlay(RenderPass::kUiOrder, [weak](DrawList& list) {
        if (auto self = weak.lock())
            self->Draw(list);
    });
    return engine.AddService(ui);
}

UiSystem::~UiSystem() {
    RenderPass::RemoveOverlay(overlayId_);
}

void UiSystem::Register(Canvas& canvas) {
    for (const Entry& e : canvases_) {
        if (e.canvas.get() == &canvas)
            return;
    }
    canvases_.push_back({Ref<Canvas>(&canvas), nextSerial_++});
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Entry& e) {
        return e.canvas.get() == &canvas || e.canvas.get() == nullptr;
    });
    if (canvases_.empty())
        events_.Reset();
}

const std::vector<Canvas*>& UiSystem::canvases() {
    live_.clear();
    for (const Entry& e : canvases_) {
        Canvas* c = e.canvas.get();
        if (c != nullptr && !c->IsDestroyed() && c->isActiveAndEnabled() && c->isRootCanvas())
            live_.push_back(e);
    }
    // Stable by order, then by when they were enabled; a handful, nearly always in order.
    const auto before = [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.serial < b.serial;
    };
    for (size_t i = 1; i < live_.size(); ++i) {
        for (size_t j = i; j > 0 && before(live_[j], live_[j - 1]); --j)
            std::swap(live_[j], live_[j - 1]);
    }
    sorted_.clear();
    for (const Entry& e : live_)
        sorted_.push_back(e.canvas.get());
    return sorted_;
}

// A pass that moves or resizes anything raises the stamps past `at`, so the canvas is laid out
// again next time, as long as passes keep changing something. Only the moved and resized parts
// are visited, unless the structure changed (new layout components to watch, old ones gone), a
// watched field changed (it may reach anywhere below), or `whole` is asked.
void UiSystem::RunLayout(Canvas& canvas, bool whole) {
    // The structure first: while it holds, the watched components are still there.
    const bool partial = !whole && canvas.laidOutAt_ != 0 &&
                         canvas.gameObject().structureStamp() <= canvas.laidOutAt_ &&
                         canvas.size() == canvas.laidOutSize_ &&
                         !UiLayout::Changed(canvas.layoutFields_);
    const uint64_t at = GameObject::TakeStamp();
    UiLayout::Run(canvas, &canvas.layoutFields_, partial ? canvas.laidOutAt_ : 0);
    canvas.laidOutAt_ = at;
    canvas.laidOutSize_ = canvas.size();
}

void UiSystem::Layout() {
    for (Canvas* canvas : canvases())
        RunLayout(*canvas, true);
}

void UiSystem::LayoutChanged() {
    for (Canvas* canvas : canvases()) {
        if (!canvas->layoutCurrent())
            RunLayout(*canvas, false);
    }
}

void UiSystem::Draw(DrawList& list) {
    for (Canvas* canvas : canvases()) {
        if (!canvas->layoutCurrent())
            RunLayout(*canvas, false);
        UiRenderer::Draw(*canvas, list);
    }
}

}  // namespace engine
