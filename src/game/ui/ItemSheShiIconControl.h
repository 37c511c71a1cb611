#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/config/Adorn.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct AdornBean;

// One level of a facility row: its icon, and either its price and a lock, or whether it is the
// level in use. A tap opens the facility window for the level.
class ItemSheShiIconControl : public engine::Component {
  public:
    engine::Ref<engine::Image> i_icon;
    engine::Ref<engine::Image> i_currencyIcon;
    engine::Ref<engine::Text> t_cost;  // inside the cost box, its parent
    engine::Color costColor;           // the template's colour of t_cost, for what is affordable
    std::string currencySprite;        // the template's acorn icon of the cost box
    engine::Ref<engine::GameObject> i_selectBox;
    engine::Ref<engine::GameObject> i_select;
    engine::Ref<engine::GameObject> i_unselect;
    engine::Ref<engine::GameObject> ob_lock;
    engine::Ref<engine::GameObject> ob_unlock;
    Adorn data;
    bool hasData = false;

    // The level's picture: the table's icon prefix, "_" and the level.
    static std::string IconPath(const Adorn& adorn);

    void SetData(const Adorn& adorn, const AdornBean& adornBean);
    void Refresh();
    void Click_Item();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void FindParts();

    int hudModifyId_ = 0;
};
