/*
 * Keeps one catalogue object alive across scenes and looks up picture paths in its lists.
 * Instance() creates the object from the template on demand, while Awake and OnDestroy keep the
 * shared reference in step with the live component. Lookups by name answer a miss with an empty
 * path, whereas lookups by position throw through At, so callers must handle both.
 */
#include "game/framework/GameRes.h"

#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

REGISTER_COMPONENT(GameRes) {
    type.Field("spx_illness", &GameRes::spx_illness)
        .Field("spx_yao", &GameRes::spx_yao)
        .Field("spx_employeeHeads", &GameRes::spx_employeeHeads)
        .Field("spx_employeeKind", &GameRes::spx_employeeKind)
        .Field("spx_guests", &GameRes::spx_guests)
        .Field("spx_currencyIcon", &GameRes::spx_currencyIcon);
}

namespace {
engine::Ref<GameRes> gInstance;

// Checks the position before the cast to size_t, where a negative index would become a huge one.
// The message names the list, the position and the list's size, so a wrong index in the data can
// be traced.
const std::string& At(const std::vector<std::string>& list, int index, const char* listName) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        throw std::out_of_range(std::string("GameRes.") + listName + ": no picture at position " +
                                std::to_string(index) + " (the list holds " +
                                std::to_string(list.size()) + ")");
    }
    return list[static_cast<size_t>(index)];
}

const char* ListName(GameRes::ResType kind) {
    switch (kind) {
        case GameRes::ResType::Illness:
            return "spx_illness";
        case GameRes::ResType::EmployeeHeads:
            return "spx_employeeHeads";
        case GameRes::ResType::Guests:
            return "spx_guests";
        case GameRes::ResType::EmployeeKind:
            return "spx_employeeKind";
        // GetSpriteByIndex returns early for the kinds without a list, so it does not come here
        // with them.
        default:
            return "";
    }
}
}  // namespace

GameRes& GameRes::Instance() {
    if (!gInstance) {
        engine::GameObject* object = engine::Instantiate(kTemplate);
        object->SetName("GameRes");
        engine::DontDestroyOnLoad(object);
        // Awake may already have set gInstance while the template was being instantiated; the
        // component is looked up on the object only if it has not.
        if (!gInstance)
            gInstance = object->GetComponent<GameRes>();
        if (!gInstance)
            throw std::runtime_error(std::string(kTemplate) + ": the template has no GameRes");
    }
    return *gInstance;
}

bool GameRes::HasInstance() {
    return static_cast<bool>(gInstance);
}

void GameRes::Awake() {
    gInstance = this;
}

void GameRes::OnDestroy() {
    // A newer catalogue may have taken over gInstance in its own Awake; the older one must not
    // clear that reference when it goes.
    if (gInstance.get() == this)
        gInstance = nullptr;
}

const std::vector<std::string>* GameRes::ListOf(ResType kind) const {
    switch (kind) {
        case ResType::Illness:
            return &spx_illness;
        case ResType::EmployeeHeads:
            return &spx_employeeHeads;
        case ResType::Guests:
            return &spx_guests;
        case ResType::Products:
        case ResType::Mail:
            return nullptr;
        case ResType::EmployeeKind:
            return &spx_employeeKind;
    }
    // Reached by a number cast to ResType that matches no case, such as 6.
    throw std::out_of_range("_type: no picture kind " + std::to_string(static_cast<int>(kind)));
}

std::string GameRes::PictureName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GameRes::GetSpriteByName(const std::string& name, ResType kind) const {
    const std::vector<std::string>* list = ListOf(kind);
    if (list == nullptr)
        return {};
    // For Illness the name "3" becomes "bz_3" and matches the path
    // "Textures/Catalogue/Illness/bz_3". The first match in list order wins.
    const std::string wanted = kind == ResType::Illness ? "bz_" + name : name;
    for (const std::string& path : *list) {
        if (PictureName(path) == wanted)
            return path;
    }
    return {};
}

std::string GameRes::GetSpriteByIndex(int index, ResType kind) const {
    const std::vector<std::string>* list = ListOf(kind);
    if (list == nullptr)
        return {};
    return At(*list, index, ListName(kind));
}

std::string GameRes::GetSpriteYao(int index) const {
    return At(spx_yao, index, "spx_yao");
}
