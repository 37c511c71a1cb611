#pragma once

#include <string>

#include "engine/core/Component.h"

// A button that opens one of the platform's pages: share, rate, more games, the user agreement
// or the privacy policy. It shows only while its remote switch is on and, when it saves, until
// it has been used once. Scene buttons call the click_* handlers by name.
class KorvuButtonControl : public engine::Component {
  public:
    std::string switchKey;  // empty: the button's own visibility stays
    bool needSave = false;  // gone for good once used
    std::string saveName;   // preference key that records the use

    // The page's platform call for "jump" = "oppo" and any other text.
    static constexpr const char* kJumpKey = "jump";
    static constexpr const char* kLeisureChannel = "oppo";

    void click_share();
    void click_rate();
    void click_moreGame();
    void click_ShowUserProtocolDetail();
    void click_ShowPrivacyPolicyDetail();

    void Awake() override;
};
