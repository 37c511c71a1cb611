/*
 * Fills the achievement list with one entry per group that AchieveManager returns, each cloned
 * from the given template under the content node.
 */
#include "game/ui/AcherTask.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "game/tasks/AchieveManager.h"
#include "game/ui/AchieveTaskItem.h"
#include "game/ui/UiParts.h"

AcherTask::AcherTask(const engine::GameObject& window)
    : content(&UiParts::Child(window, kContent)), view(&UiParts::Child(window, kView)) {}

void AcherTask::Fill(const std::string& itemTemplate) {
    const AchieveManager& achieve = AchieveManager::Instance();
    for (const int group : achieve.GetAchieveGroups()) {
        engine::GameObject* object = engine::Instantiate(itemTemplate, content.get());
        object->SetActive(true);
        auto* item = object->AddComponent<AchieveTaskItem>();
        // Init has to come before SetData: SetData draws at once, and UpdateUI returns early until
        // the parts are found.
        item->Init();
        item->SetData(achieve.GetAchieveBean(group));
    }
}
