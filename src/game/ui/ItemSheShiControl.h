#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/config/Adorn.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// One row of the facility tab: a facility group's name and one icon per level. The more / back
// buttons open the row to show the facility's description and close it again.
class ItemSheShiControl : public engine::Component {
  public:
    static constexpr float kMoreHeight = 90;  // the row grows by the description line

    engine::Ref<engine::Text> t_itemName;
    engine::Ref<engine::Text> t_more;
    engine::Ref<engine::GameObject> switch_more;
    engine::Ref<engine::GameObject> switch_back;
    engine::Ref<engine::GameObject> view_icons;  // where the level icons go
    std::string pre_item = "Prefabs/UI/Windows/ItemSheShiIcon";
    bool isShowMore = false;
    std::vector<Adorn> datas;
    int groupId = 0;

    void SetData(int group);
    void Click_showMore();
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void FindParts();

    float closedHeight_ = 0;
    int hudModifyId_ = 0;
};
