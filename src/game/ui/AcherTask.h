#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The achievement tab of the task window: one entry per achievement, in table order.
class AcherTask {
  public:
    static constexpr const char* kContent = "i_back/view_acher/view_yuangong/Viewport/Content";
    static constexpr const char* kView = "i_back/view_acher";

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> view;

    explicit AcherTask(const engine::GameObject& window);

    void Fill(const std::string& itemTemplate);
};
