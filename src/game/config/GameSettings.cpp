/*
 * Reads the tuning asset into a fresh GameSettings and picks one special visitor's block out of
 * it. Load fetches the text and passes it to the JSON mapper; Fields gives the key table, in which
 * the four visitor blocks share the nested table of SpecialGuestData.
 */
#include "game/config/GameSettings.h"

#include "engine/assets/Resources.h"
#include "engine/json/JsonMap.h"
#include "game/config/NotFoundFilesException.h"

// The result refers to a member of this object and must not outlive it; calling this directly on
// the temporary returned by Load would leave the reference dangling.
const SpecialGuestData& GameSettings::GetSpecialGuestData(SpecialGuestName name) const {
    switch (name) {
        case SpecialGuestName::Sp_tuhao:
            return Special_tuhao;
        case SpecialGuestName::Sp_xiaotou:
            return Special_xiaotou;
        case SpecialGuestName::Sp_yinao:
            return Special_yinao;
        default:
            return Special_yiyaodaibiao;
    }
}

GameSettings GameSettings::Load() {
    const auto text = engine::Resources::LoadText("GameSettings");
    // The test has to come first, because text is dereferenced below.
    if (!text) {
        throw NotFoundFilesException("'GameSettings'not found");
    }
    return engine::JsonMap::ReadObject<GameSettings>(*text, "GameSettings");
}

const engine::JsonFields<GameSettings>& GameSettings::Fields() {
    // SpecialGuestData keeps this table in a static of its own, so the reference outlasts this
    // call.
    const auto& guest = SpecialGuestData::Fields();
    static const auto fields =
        engine::JsonFields<GameSettings>()
            .Add("isUseSdk", &GameSettings::isUseSdk)
            .Add("isDebug", &GameSettings::isDebug)
            .Add("isShowGuide", &GameSettings::isShowGuide)
            .Add("InitialSilver", &GameSettings::InitialSilver)
            .Add("InitialPrestige", &GameSettings::InitialPrestige)
            .Add("InitialGold", &GameSettings::InitialGold)
            .Add("OpenBuzu", &GameSettings::OpenBuzu)
            .Add("SpawnGuestInterval", &GameSettings::SpawnGuestInterval)
            .Add("AdvertiseCDTime", &GameSettings::AdvertiseCDTime)
            .Add("AdsZILiCDTime", &GameSettings::AdsZILiCDTime)
            .Add("mat_grey", &GameSettings::mat_grey)
            .Add("Special_yiyaodaibiao", &GameSettings::Special_yiyaodaibiao, guest)
            .Add("Special_tuhao", &GameSettings::Special_tuhao, guest)
            .Add("Special_xiaotou", &GameSettings::Special_xiaotou, guest)
            .Add("Special_yinao", &GameSettings::Special_yinao, guest);
    return fields;
}
