/*
 * Binds the scene fields of the facility base to a component type, so that the base and its
 * subclasses share one set of field names. The member pointers belong to AdornControlBase, so T
 * has to derive from it or be it.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/floor/AdornControlBase.h"

// The scene-file fields every facility component shares. Facility subclasses register them
// first and then their own:
//
//   REGISTER_COMPONENT(WorkbenchControl) {
//       RegisterAdornFields(type);
//       type.Field("drugGlass", &WorkbenchControl::drugGlass);
//   }
template <class T>
void RegisterAdornFields(engine::ComponentType<T>& type) {
    static const std::vector<std::pair<std::string, int>> kResTypes = {{"Texture", 0},
                                                                       {"Skeletal", 1}};
    // The numbers repeat the AdornType enumerators ("status" is 3), so a new kind has to be added
    // in both places.
    static const std::vector<std::pair<std::string, int>> kAdornTypes = {
        {"normal", 0}, {"zhenliao", 1}, {"shengchan", 2}, {"status", 3}};
    // Runtime state such as outPutTime and isFirstOpen is left out, because Start, SetStatus and
    // the income step maintain it.
    type.Field("adornGroupID", &AdornControlBase::adornGroupID)
        .Enum("resType", &AdornControlBase::resType, kResTypes)
        .Enum("adornType", &AdornControlBase::adornType, kAdornTypes)
        .Field("DropCoinToRight", &AdornControlBase::DropCoinToRight)
        .Field("spriteRenderers", &AdornControlBase::spriteRenderers)
        .Field("spriteNames", &AdornControlBase::spriteNames)
        .Field("skeleton", &AdornControlBase::skeleton)
        .Field("animationIdle", &AdornControlBase::animationIdle)
        .Field("animationMaking", &AdornControlBase::animationMaking)
        .Field("boxCollider2D", &AdornControlBase::boxCollider2D);
}
