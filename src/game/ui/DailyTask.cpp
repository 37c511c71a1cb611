/*
 * Builds the daily tab by giving each stored daily record an entry object, a DailyTaskItem on it
 * and that record's data.
 */
#include "game/ui/DailyTask.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "game/save/BeanManager.h"
#include "game/ui/DailyTaskItem.h"
#include "game/ui/UiParts.h"

namespace {
DailyTaskItem& ItemOn(engine::GameObject& object) {
    // The fixed entry keeps its component from one Fill to the next, so it is reused here rather
    // than added twice.
    if (auto* item = object.GetComponent<DailyTaskItem>())
        return *item;
    return *object.AddComponent<DailyTaskItem>();
}
}  // namespace

DailyTask::DailyTask(const engine::GameObject& window)
    : content(&UiParts::Child(window, kContent)),
      view(&UiParts::Child(window, kView)),
      firstItem(&UiParts::Child(window, kFirstItem)) {}

void DailyTask::Fill(const std::string& itemTemplate) {
    itemList.clear();
    for (const auto& [key, record] : BeanManager::Instance().dailyTaskBeans()) {
        engine::GameObject* object = nullptr;
        if (record.ID == 0) {
            object = firstItem.get();
        } else {
            object = engine::Instantiate(itemTemplate, content.get());
            object->SetActive(true);
        }
        DailyTaskItem& item = ItemOn(*object);
        // Init must come first: SetData draws at once, and UpdateUI returns early until the parts
        // are found.
        item.Init();
        item.SetData(record);
        itemList.emplace_back(&item);
    }
}
