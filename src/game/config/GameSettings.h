#pragma once

#include <string>

#include "engine/json/JsonFieldsFwd.h"
#include "game/config/SpecialGuestData.h"
#include "game/config/SpecialGuestName.h"

// The tuning asset "GameSettings". The boot overwrites the three flags.
struct GameSettings {
    bool isUseSdk = true;
    bool isDebug = false;
    bool isShowGuide = false;
    int InitialSilver = 200;
    int InitialPrestige = 0;
    int InitialGold = 0;
    int OpenBuzu = 50;
    int SpawnGuestInterval = 15;
    int AdvertiseCDTime = 180;
    int AdsZILiCDTime = 8;
    std::string mat_grey;  // resource path of the grey material
    SpecialGuestData Special_yiyaodaibiao;
    SpecialGuestData Special_tuhao;
    SpecialGuestData Special_xiaotou;
    SpecialGuestData Special_yinao;

    // Any value other than the rich visitor, the thief and the troublemaker gives the
    // pharmaceutical representative's data.
    const SpecialGuestData& GetSpecialGuestData(SpecialGuestName name) const;

    // The asset from the resource "GameSettings"; throws NotFoundFilesException when it is
    // missing and engine::JsonMapError when it does not map.
    static GameSettings Load();

    static const engine::JsonFields<GameSettings>& Fields();
};
