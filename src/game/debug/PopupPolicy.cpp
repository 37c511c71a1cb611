/*
 * Closes open windows one tap at a time, preferring a window's own close button to the back key.
 * Holding stays true while any window is open, even on turns when Next only waits.
 */
#include "game/debug/PopupPolicy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/boot/FrameworkInit.h"
#include "game/debug/ScreenProbe.h"
#include "game/debug/WindowView.h"
#include "game/ui/WindowBase.h"

namespace {

// An entry counts only if its object is still there and active and it has a close function; stale
// entries may remain on the stack.
bool BackKeyClosesSomething() {
    const auto& stack = FrameworkInit::closeList;
    return std::any_of(stack.begin(), stack.end(), [](const auto& entry) {
        return entry && entry->obj && entry->obj->activeInHierarchy() && entry->closeW;
    });
}

}  // namespace

bool PopupPolicy::Holding() const {
    return !WindowView::OpenNames().empty();
}

std::optional<TapTarget> PopupPolicy::Next(BotContext& context) {
    for (const std::string& name : WindowView::OpenNames()) {
        if (!WindowView::Settled(name))
            return std::nullopt;  // wait for it to stand still, or to finish closing
        // A window without a close button, or with no free spot on it, is passed over; the back
        // key is tried only after all open windows.
        if (engine::GameObject* close = WindowView::Part(name, WindowBase::kCloseButton)) {
            if (const auto spot = ScreenProbe::UiSpot(*close, context.random))
                return TapTarget::Tap("close", *spot);
        }
    }
    if (BackKeyClosesSomething())
        return TapTarget::Key("close", engine::KeyCode::Escape);
    return std::nullopt;
}
