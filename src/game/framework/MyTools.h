#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/framework/SceneName.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Text;
class TextMesh;
class UiAnimation;
}  // namespace engine

// Small checks and helpers shared across the game.
//
//   MyTools::AnimateTextNumber(*t_money, shown, wallet, 0.3f);
//   StartCoroutine(MyTools::CloseView(animation, &gameObject()));   // after the close clip
class MyTools {
  public:
    // Counts the text from startValue to endValue over `time` seconds, each step showing the
    // current value in decimal followed by `str`. 64-bit, so large wallets show exactly.
    static engine::Tween AnimateTextNumber(engine::Text& text, int64_t startValue, int64_t endValue,
                                           float time, std::string str = "",
                                           engine::Ease ease = engine::Ease::OutExpo);
    // The same count on a text standing in the world.
    static engine::Tween AnimateTextNumber(engine::TextMesh& text, int64_t startValue,
                                           int64_t endValue, float time, std::string str = "",
                                           engine::Ease ease = engine::Ease::OutExpo);
    // Waits (checking at the end of each frame) while the animation plays, then unloads the
    // scene `sceneName` when isScene is set, else hides the view. A stopped animation hides
    // it in the same frame.
    static engine::Routine CloseView(engine::Ref<engine::UiAnimation> anim,
                                     engine::Ref<engine::GameObject> view, bool isScene = false,
                                     SceneName sceneName = SceneName::Setting);
    // Every active image and text under target (itself included) greyed, or back to normal.
    static void SetUITargetToGray(engine::GameObject& target, bool isGray);
    // A random world point inside the collider's box, both ends included.
    static engine::Vec2 GetRandomBoxLocation(const engine::BoxCollider2D& collider);
    // The text of "Datas/" + fileName without surrounding white space; throws
    // std::runtime_error naming the resource when it is missing.
    static std::string loadTxt(const std::string& fileName);
    // The trimmed text split at line feeds.
    static std::vector<std::string> splitTxt(std::string_view text);

    // The publisher's library is in use: the tuning flag isUseSdk is set and a library is
    // there to call (the desktop build has one only with --sdk sim). Every call into the
    // library is guarded by it.
    static bool IsPhonePlatform();

    // "True" or "False" in any case, as the library's messages carry them; nullopt otherwise.
    static std::optional<bool> ParseBool(std::string_view text);
    // "+120": a gain as the game shows it.
    static std::string PlusNumber(int64_t value);
};
