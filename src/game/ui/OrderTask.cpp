/*
 * Looks up the order tab's two objects once, when it is constructed.
 */
#include "game/ui/OrderTask.h"

#include "engine/core/GameObject.h"
#include "game/ui/UiParts.h"

OrderTask::OrderTask(const engine::GameObject& window)
    : content(&UiParts::Child(window, kContent)), view(&UiParts::Child(window, kView)) {}
