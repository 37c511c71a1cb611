#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/config/Illness.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row of the illness tab: the illness's icon (grey until it is learned) with its learning
// price, or whether more levels can be bought. A tap opens the illness window.
class ItemBingZhengControl : public engine::Component {
  public:
    engine::Ref<engine::Image> i_illnessIcon;
    engine::Ref<engine::GameObject> view_lock;
    engine::Ref<engine::Text> t_cost;
    engine::Ref<engine::GameObject> view_unlock;
    engine::Ref<engine::GameObject> obj_upgrade;
    engine::Ref<engine::GameObject> obj_done;
    engine::Ref<engine::Text> t_name;
    std::vector<Illness> datas;
    int groupId = 0;

    void SetData(const std::vector<Illness>& illness);
    void Refresh();
    void Click_Item();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void FindParts();

    int hudModifyId_ = 0;
};
