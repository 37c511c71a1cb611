#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// The catalogue of small pictures chosen at run time: illness icons, medicine pictures, staff
// heads and badges, patient heads. One object made from "Prefabs/GameRes" on first use and kept
// across scenes. A picture is its resource path ("Textures/Catalogue/Illness/bz_3"); its name is
// the last part of the path. An empty path means no picture.
class GameRes : public engine::Component {
  public:
    static constexpr const char* kTemplate = "Prefabs/GameRes";

    enum class ResType {
        Illness = 0,
        EmployeeHeads = 1,
        Guests = 2,
        Products = 3,
        Mail = 4,
        EmployeeKind = 5
    };

    std::vector<std::string> spx_illness;
    std::vector<std::string> spx_yao;
    std::vector<std::string> spx_employeeHeads;
    std::vector<std::string> spx_employeeKind;
    std::vector<std::string> spx_guests;
    std::vector<std::string> spx_currencyIcon;

    // The catalogue, made from the template when there is none. Throws when the template is
    // missing or malformed.
    static GameRes& Instance();
    static bool HasInstance();

    // Illness matches "bz_" + name; the other kinds match the name exactly. Throws
    // std::out_of_range naming "_type" for a kind outside 0..5.
    std::string GetSpriteByName(const std::string& name, ResType kind) const;
    // Throws std::out_of_range for a position outside the list.
    std::string GetSpriteByIndex(int index, ResType kind) const;
    std::string GetSpriteYao(int index) const;

    // The name of a picture: its path after the last '/'.
    static std::string PictureName(const std::string& path);

    void Awake() override;
    void OnDestroy() override;

  private:
    // The list of a kind; null for Products and Mail.
    const std::vector<std::string>* ListOf(ResType kind) const;
};
