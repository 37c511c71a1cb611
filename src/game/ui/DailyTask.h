#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class DailyTaskItem;

// The daily tab of the task window: the fixed entry of the task of finishing the others, and
// one entry per other daily task of the save store in a scrolling list.
class DailyTask {
  public:
    static constexpr const char* kContent = "i_back/view_daily/view_menzhen/Viewport/Content";
    static constexpr const char* kView = "i_back/view_daily";
    static constexpr const char* kFirstItem = "i_back/view_daily/FirstItem";

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::GameObject> firstItem;
    std::vector<engine::Ref<DailyTaskItem>> itemList;

    // Finds the tab's parts under the task window.
    explicit DailyTask(const engine::GameObject& window);

    // Empties the list and makes one entry per daily record, from the entry template.
    void Fill(const std::string& itemTemplate);
};
