#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/CloseFunc.h"
#include "game/framework/Language.h"
#include "game/framework/SceneName.h"

namespace engine {
class GameObject;
}

// The boot object: lives in the first scene and for the whole run. It sets the engine up,
// creates the design tables and then the save store, loads the start scene through the loading
// screen, and owns the back-key window stack.
class FrameworkInit : public engine::Component {
  public:
    // Values the command line puts over the scene's (--guide on|off).
    struct Overrides {
        std::optional<bool> isShowGuide;
        std::optional<bool> isDebug;
        std::optional<Language> language;  // --lang, for this run only
    };
    static inline Overrides overrides;

    SceneName startScene = SceneName::Lobby;
    bool isUseSdk = true;
    bool isDebug = true;
    bool isShowGuide = false;
    int timeScale = 1;

    // Shown windows, most recent last. Windows push an entry when they are shown; the same
    // entry may be pushed more than once and still closes once.
    static inline std::vector<std::shared_ptr<CloseFunc>> closeList;

    // The boot object of the run; null before the boot scene loads.
    static inline engine::Ref<FrameworkInit> Instance;

    // Closes every window on the stack whose object is there and itself active, first to last;
    // then empties the stack.
    static void CloseAllWindows();
    // Destroys every child of `parent` at once, last child first.
    static void CleanChilds(engine::GameObject& parent);

    // The activity's answers to the start-up flag request ("True"/"False"; other text keeps
    // the flag).
    void OnDebug(const std::string& text);
    void OnUseSdk(const std::string& text);

    // The back key went down: closes the most recent open window, or with none open asks the
    // platform to quit. Nothing while a loading screen is up.
    static void OnBackKey();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
