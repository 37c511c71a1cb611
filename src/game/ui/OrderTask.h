#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The order tab of the task window. It has no entries yet.
class OrderTask {
  public:
    static constexpr const char* kContent = "i_back/view_order/view_yuangong/Viewport/Content";
    static constexpr const char* kView = "i_back/view_order";

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> view;

    explicit OrderTask(const engine::GameObject& window);
};
