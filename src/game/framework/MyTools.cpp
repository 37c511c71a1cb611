/*
 * Stateless helpers for number animation, closing views, greying, random points and text
 * resources. Both AnimateTextNumber overloads wrap their target in a setter and share CountNumber,
 * which tweens a fraction rather than the number. loadTxt and splitTxt both trim first, so
 * surrounding blank lines never reach their callers.
 */
#include "game/framework/MyTools.h"

#include <cctype>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "game/config/DataManager.h"
#include "game/framework/LoadScene.h"
#include "game/platform/PlatformSdk.h"

namespace {
std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which bytes of UTF-8 text can be
    // where char is signed.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}
}  // namespace

bool MyTools::IsPhonePlatform() {
    // The flag is tested first, so the library is not asked for at all when the settings turn it
    // off.
    return DataManager::GameSettings().isUseSdk && PlatformSdk::Current().IsPresent();
}

std::optional<bool> MyTools::ParseBool(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole text must match: "TRUE" is true, but "1", an empty text or " true" with a space
    // gives nullopt.
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}

namespace {

// Counts through a 0..1 fraction so that values beyond 32 bits stay exact at both ends.
engine::Tween CountNumber(std::function<void(const std::string&)> setText,
                          const engine::Object* target, int64_t startValue, int64_t endValue,
                          float time, const std::string& str, engine::Ease ease) {
    // Shared because the getter and the setter are separate closures that outlive this call and
    // must see the same fraction.
    auto fraction = std::make_shared<float>(0.0f);
    // Each end is converted before subtracting, so a span too wide for int64_t cannot overflow.
    const double span = static_cast<double>(endValue) - static_cast<double>(startValue);
    auto show = [setText = std::move(setText), str](int64_t value) {
        setText(std::to_string(value) + str);
    };
    // Shows the start value at once instead of waiting for the tween's first step.
    show(startValue);
    return engine::Tween::To(
               [fraction] { return *fraction; },
               [fraction, show, startValue, endValue, span](float t) {
                   *fraction = t;
                   // From 100 to 200, t = 0.25 shows 100 + 25 = 125, with fractions cut off. At t
                   // >= 1 endValue is shown directly, because a double cannot hold every large
                   // 64-bit number exactly.
                   show(t >= 1 ? endValue : startValue + static_cast<int64_t>(span * t));
               },
               1.0f, time, target)
        .SetEase(ease);
}

}  // namespace

engine::Tween MyTools::AnimateTextNumber(engine::Text& text, int64_t startValue, int64_t endValue,
                                         float time, std::string str, engine::Ease ease) {
    // The setter keeps a plain pointer, so the text must still exist whenever the tween calls it;
    // the same object is also handed to the tween as its target.
    engine::Text* target = &text;
    return CountNumber([target](const std::string& shown) { target->SetText(shown); }, target,
                       startValue, endValue, time, str, ease);
}

engine::Tween MyTools::AnimateTextNumber(engine::TextMesh& text, int64_t startValue,
                                         int64_t endValue, float time, std::string str,
                                         engine::Ease ease) {
    engine::TextMesh* target = &text;
    return CountNumber([target](const std::string& shown) { target->text = shown; }, target,
                       startValue, endValue, time, str, ease);
}

engine::Routine MyTools::CloseView(engine::Ref<engine::UiAnimation> anim,
                                   engine::Ref<engine::GameObject> view, bool isScene,
                                   SceneName sceneName) {
    // A null animation skips the wait, so the view closes without giving up a frame.
    while (anim && anim->isPlaying())
        co_await engine::WaitForEndOfFrame();
    // With isScene set the view is ignored, even when one is given.
    if (isScene)
        LoadScene::unLoadSceneAsync(SceneNameText(sceneName));
    else if (view)
        view->SetActive(false);
}

void MyTools::SetUITargetToGray(engine::GameObject& target, bool isGray) {
    for (engine::Image* image : target.GetComponentsInChildren<engine::Image>())
        image->grey = isGray;
    for (engine::Text* text : target.GetComponentsInChildren<engine::Text>())
        text->grey = isGray;
}

engine::Vec2 MyTools::GetRandomBoxLocation(const engine::BoxCollider2D& collider) {
    const engine::Rect box = collider.WorldBounds();
    const float x = engine::Random::Range(box.x, box.x + box.width);
    const float y = engine::Random::Range(box.y, box.y + box.height);
    return {x, y};
}

std::string MyTools::loadTxt(const std::string& fileName) {
    const std::string path = "Datas/" + fileName;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    // A missing resource throws, whereas one holding only white space returns an empty string.
    if (!text)
        throw std::runtime_error(path + ": no such text resource");
    return std::string(Trim(*text));
}

std::vector<std::string> MyTools::splitTxt(std::string_view text) {
    std::vector<std::string> lines;
    std::string_view rest = Trim(text);
    while (true) {
        const size_t feed = rest.find('\n');
        // The last piece has no line feed and is added before the loop ends, so the result has at
        // least one entry: an empty text gives one empty line. Empty lines in the middle are kept,
        // so "a", an empty line and "b" give three entries.
        lines.emplace_back(rest.substr(0, feed));
        if (feed == std::string_view::npos)
            break;
        rest.remove_prefix(feed + 1);
    }
    return lines;
}

std::string MyTools::PlusNumber(int64_t value) {
    // Appended rather than "+" + text: GCC 12 warns falsely about that operator at -O2.
    std::string text = "+";
    // to_string adds its own minus sign, so this suits values from zero up: 120 gives "+120" and 0
    // gives "+0".
    text += std::to_string(value);
    return text;
}
