/*
 * Throws coins and prestige into the scene, books them when they are picked up and shows the gain
 * on the HUD. ThrowCoin lists each coin in coins, and RecycleCoin takes a whole payment group off
 * that list at once; prestige drops are not listed and rely on their own isCollected flag. The
 * money is booked before anything is drawn. Texts and flying icons live under view_resDisplay in
 * its local coordinates, so ResolveHud has to run before points are converted, and without that
 * layer no text or icon appears.
 */
#include "game/economy/CoinThrower.h"
#include "game/framework/NumberText.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/DropCoin.h"
#include "game/economy/DropPrestige.h"
#include "game/economy/IconFlyControl.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/run/RunState.h"
#include "game/save/BeanManager.h"

REGISTER_COMPONENT(CoinThrower) {
    type.Field("GameCamera", &CoinThrower::GameCamera)
        .Field("coinTemplate", &CoinThrower::coinTemplate)
        .Field("prestigeTemplate", &CoinThrower::prestigeTemplate)
        .Field("incomeTextTemplate", &CoinThrower::incomeTextTemplate)
        .Field("coinUI", &CoinThrower::coinUI)
        .Field("prestigeUI", &CoinThrower::prestigeUI)
        .Field("rareCoinUI", &CoinThrower::rareCoinUI)
        .Field("view_resDisplay", &CoinThrower::view_resDisplay)
        .Field("pre_fly", &CoinThrower::pre_fly);
}

namespace {
// A payment group whose collection is not counted as the player's takings.
constexpr const char* kRepresentativeGroup = "daibiao";

engine::Vec2 JumpDirection(bool toRight) {
    return toRight ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
}
}  // namespace

void CoinThrower::Awake() {
    Instance = this;
    // The coin counts start from zero with each new thrower.
    RunState::Instance().coins = {};
    // The handler can outlive this object or its turn as Instance, so it checks both before flying
    // icons. The id is kept because OnDestroy needs it to remove the handler.
    rewardFlyId_ = HandleManager::RewardFlyHandle().Add(
        [self = engine::Ref<CoinThrower>(this)](FlyResType type, int icons) {
            if (self && Instance.get() == self.get())
                self->CreateIconFly(type, self->HudCentre(), true, icons);
        });
}

void CoinThrower::OnDestroy() {
    HandleManager::RewardFlyHandle().Remove(rewardFlyId_);
    // A newer thrower may already have put itself here in Awake, and its entry must not be wiped.
    if (Instance.get() == this)
        Instance = nullptr;
}

// The middle of the HUD in canvas units, which is why the reward handler passes isUI as true. A
// canvas of 1080 by 1920 gives (540, 960), the same point used when no canvas can be found.
engine::Vec3 CoinThrower::HudCentre() const {
    engine::Vec3 centre{540, 960, 0};
    const engine::Ref<engine::RectTransform> layer = hudTargets ? hudTargets().resDisplay : nullptr;
    if (layer) {
        if (auto* canvas = layer->gameObject().GetComponentInParent<engine::Canvas>())
            centre = {canvas->size().x / 2, canvas->size().y / 2, 0};
    }
    return centre;
}

// Fills in only what is still empty, so references set beforehand are kept and repeated calls do
// little. Called again before each use because the HUD may not have been there the last time.
void CoinThrower::ResolveHud() {
    if (!GameCamera) {
        if (engine::GameObject* camera = engine::GameObject::Find("GameCamera"))
            GameCamera = camera->GetComponent<engine::Camera>();
    }
    if (!hudTargets)
        return;
    const HudTargets hud = hudTargets();
    if (!coinUI)
        coinUI = hud.coin;
    if (!prestigeUI)
        prestigeUI = hud.prestige;
    if (!view_resDisplay)
        view_resDisplay = hud.resDisplay;
}

// Returns null when the template has no DropCoin; the object just made is destroyed then, so no
// stray stays in the scene and nothing is counted.
DropCoin* CoinThrower::ThrowCoin(int64_t price, const std::string& group,
                                 engine::Vec3 spawnPosition, bool toRight) {
    engine::GameObject* object = engine::Instantiate(coinTemplate, &gameObject());
    DropCoin* coin = object->GetComponent<DropCoin>();
    if (coin == nullptr) {
        engine::Log::Error(coinTemplate + ": the coin template has no DropCoin");
        engine::Destroy(object);
        return nullptr;
    }
    coin->Init(price, group, spawnPosition, JumpDirection(toRight));
    coins.emplace_back(coin);
    ++RunState::Instance().coins.thrown;
    // During the guide this always points at the coin thrown last.
    if (GuideManager::isDoGuide && GuideManager::instance)
        GuideManager::instance->xiangzi_0 = object;
    return coin;
}

DropPrestige* CoinThrower::ThrowPrestige(int32_t v, engine::Vec3 spawnPosition, bool toRight) {
    engine::GameObject* object = engine::Instantiate(prestigeTemplate, &gameObject());
    DropPrestige* drop = object->GetComponent<DropPrestige>();
    if (drop == nullptr) {
        engine::Log::Error(prestigeTemplate + ": the prestige template has no DropPrestige");
        engine::Destroy(object);
        return nullptr;
    }
    drop->Init(v, spawnPosition, JumpDirection(toRight));
    return drop;
}

// Coins destroyed elsewhere leave empty references behind. RecycleCoin reads every entry without a
// test, so it calls this first.
void CoinThrower::Prune() {
    std::erase_if(coins, [](const engine::Ref<DropCoin>& c) { return !c; });
}

// Picking up one coin settles its whole group. Three coins of 10, 10 and 5 in one group bring a
// single booking of 25, one "+25" text and three more collected. A stolen group leaves the list
// and the scene the same way, but pays, counts and shows nothing.
void CoinThrower::RecycleCoin(DropCoin* dropCoin, bool isStolen) {
    Prune();
    // A coin no longer listed has been settled already, so a second call for it or for another
    // coin of its group cannot pay again.
    if (dropCoin == nullptr || std::find(coins.begin(), coins.end(), dropCoin) == coins.end()) {
        return;
    }
    const std::string group = dropCoin->group;
    // Collected into a separate list first, because the loop that removes them below changes
    // coins.
    std::vector<DropCoin*> members;
    int64_t sum = 0;
    for (const auto& coin : coins) {
        if (coin->group == group) {
            members.push_back(coin.get());
            sum += coin->Price;
        }
    }
    if (!isStolen) {
        BeanManager::Instance().AddPlayerSilver(sum);
        // The representative's money still reaches the player; only the notice of takings is left
        // out.
        if (group != kRepresentativeGroup)
            HandleManager::OnNotify(Notify::ShouQian, {.amount = sum});
        ShowIncomeText(dropCoin->transform(), sum);
        CoinStats& counted = RunState::Instance().coins;
        counted.collected += static_cast<int64_t>(members.size());
        counted.acorns += sum;
    }
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        DropCoin* coin = *it;
        coin->isCollected = true;
        std::erase(coins, coin);
        // Comes before Destroy, since the icon starts from the coin's position.
        if (!isStolen)
            FlyCoinToUI(*coin);
        engine::Destroy(&coin->gameObject());
    }
}

// Each prestige drop stands alone, without a group. The flag is checked on entry and set before
// the object is destroyed, so another call in between does not pay twice.
void CoinThrower::RecylePrestige(DropPrestige* dropPrestige) {
    if (dropPrestige == nullptr || dropPrestige->isCollected)
        return;
    BeanManager::Instance().AddPlayerPrestige(dropPrestige->Price);
    ShowIncomeText(dropPrestige->transform(), dropPrestige->Price);
    dropPrestige->isCollected = true;
    FlyprestigeToUI(*dropPrestige);
    engine::Destroy(&dropPrestige->gameObject());
}

// Measures in x and y only. kNoCoinDistance is the starting limit, so a coin that far away or
// farther is not found, and of two equally near the one listed first wins.
DropCoin* CoinThrower::FindNearbyCoin(const engine::Transform& origin) const {
    const engine::Vec2 from = origin.position().xy();
    DropCoin* best = nullptr;
    float bestDistance = kNoCoinDistance;
    for (const auto& coin : coins) {
        if (!coin)
            continue;
        const float d = engine::Vec2::Distance(from, coin->transform().position().xy());
        if (d < bestDistance) {
            bestDistance = d;
            best = coin.get();
        }
    }
    return best;
}

DropCoin* CoinThrower::FindRandomCoin() const {
    std::vector<DropCoin*> listed;
    for (const auto& coin : coins) {
        if (coin)
            listed.push_back(coin.get());
    }
    if (listed.empty())
        return nullptr;
    // Relies on Range leaving out its upper bound; an index equal to the size would lie past the
    // end.
    return listed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listed.size())))];
}

// Goes from world to screen and from there into the layer's local space, with z dropped. Without a
// camera or layer the result is the zero point, not an error.
engine::Vec3 CoinThrower::WorldToHud(engine::Vec3 world) {
    if (!GameCamera || !view_resDisplay)
        return {};
    const engine::Vec3 screen = GameCamera->WorldToScreenPoint(world);
    const engine::Vec2 local = view_resDisplay->ScreenToLocal(screen.xy());
    return {local.x, local.y, 0};
}

// The element may sit on another canvas than the layer, so the way leads through screen
// coordinates, which both share.
engine::Vec3 CoinThrower::HudPointOf(engine::RectTransform& element) {
    engine::Canvas* canvas = element.canvas();
    if (canvas == nullptr || !view_resDisplay)
        return {};
    const engine::Vec2 screen = canvas->CanvasToScreen(element.canvasPosition());
    const engine::Vec2 local = view_resDisplay->ScreenToLocal(screen);
    return {local.x, local.y, 0};
}

void CoinThrower::ShowIncomeText(const engine::Transform& at, int64_t totalPrice) {
    ResolveHud();
    if (!view_resDisplay)
        return;
    const engine::Vec3 start = WorldToHud(at.position());
    engine::GameObject* object =
        engine::Instantiate(incomeTextTemplate, &view_resDisplay->gameObject());
    engine::Transform& t = object->transform();
    t.SetLocalPosition(start);
    if (engine::Text* text = object->GetComponentInChildren<engine::Text>(true)) {
        std::string shown = "+";
        shown += MyTools::ShortNumber(totalPrice);
        text->SetText(shown);
    }
    // The fade works on a group's alpha, so a template without one gets it here.
    engine::CanvasGroup* group = object->GetComponent<engine::CanvasGroup>();
    if (group == nullptr)
        group = object->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    const auto get = [group] { return group->alpha; };
    const auto set = [group](float a) { group->alpha = a; };
    // The fade takes 0.2 + 0.6 + 0.2 = 1 second and runs beside the rise. The end of the rise
    // destroys the object, so a kTextSeconds below 1 would cut the fade-out short.
    engine::Tweens::Sequence()
        .Append(engine::Tween::Fade(get, set, 1, 0.2f, group))
        .AppendInterval(0.6f)
        .Append(engine::Tween::Fade(get, set, 0, 0.2f, group));
    engine::Tween::LocalMoveY(t, start.y + kTextRise, kTextSeconds)
        .OnComplete([target = engine::Ref<engine::GameObject>(object)] {
            // The text may have gone with its layer before the rise ends, hence the reference
            // instead of a bare pointer.
            if (target)
                engine::Destroy(target.get());
        });
}

// Flies a copy that looks like the HUD icon; the icon itself stays in place and only gives the
// sprite, the size and the end point.
void CoinThrower::FlyIcon(const engine::Image* icon, engine::Vec3 fromWorld, FlyResType kind) {
    if (icon == nullptr || !view_resDisplay)
        return;
    engine::GameObject* object =
        engine::GameObject::Create(icon->gameObject().name(), &view_resDisplay->gameObject());
    auto* rect = object->AddComponent<engine::RectTransform>();
    if (const engine::RectTransform* source = icon->rectTransform())
        rect->SetSize(source->size());
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(icon->sprite);
    image->color = icon->color;
    image->preserveAspect = icon->preserveAspect;
    // Otherwise the flying copy could catch taps meant for the buttons under it.
    image->raycastTarget = false;
    object->transform().SetLocalPosition(WorldToHud(fromWorld));
    object->transform().SetLocalScale({1, 1, 1});
    auto* fly = object->AddComponent<IconFlyControl>();
    fly->SetData(kind, HudPointOf(*icon->rectTransform()));
    fly->FlyTo(kFlySeconds, engine::Ease::OutQuad);
}

void CoinThrower::FlyCoinToUI(const DropCoin& dropCoin) {
    ResolveHud();
    FlyIcon(coinUI.get(), dropCoin.transform().position(), FlyResType::silver);
}

void CoinThrower::FlyprestigeToUI(const DropPrestige& dropPrestige) {
    ResolveHud();
    FlyIcon(prestigeUI.get(), dropPrestige.transform().position(), FlyResType::prestige);
}

engine::Vec3 CoinThrower::CanvasToHud(engine::Vec3 canvasPoint) {
    engine::Canvas* canvas = view_resDisplay ? view_resDisplay->canvas() : nullptr;
    if (canvas == nullptr)
        return {};
    const engine::Vec2 screen = canvas->CanvasToScreen(canvasPoint.xy());
    const engine::Vec2 local = view_resDisplay->ScreenToLocal(screen);
    return {local.x, local.y, 0};
}

// isUI tells which space startPos is in: canvas units when true, world units when false. Both
// become layer coordinates once, before the burst starts, so a camera that moves later does not
// shift it. Nothing is added to the player's balance here.
void CoinThrower::CreateIconFly(FlyResType type, engine::Vec3 startPos, bool isUI, int count) {
    ResolveHud();
    const engine::Vec3 start = isUI ? CanvasToHud(startPos) : WorldToHud(startPos);
    StartCoroutine(IconBurst(type, start, count));
}

// Takes its arguments by value, since the routine goes on after CreateIconFly has returned.
engine::Routine CoinThrower::IconBurst(FlyResType type, engine::Vec3 start, int count) {
    engine::Image* target = nullptr;
    if (type == FlyResType::silver)
        target = coinUI.get();
    else if (type == FlyResType::prestige)
        target = prestigeUI.get();
    else if (type == FlyResType::gold)
        target = rareCoinUI.get();
    // Without a target icon the burst flies to the canvas origin.
    const engine::Vec3 end = target != nullptr && target->rectTransform() != nullptr
                                 ? HudPointOf(*target->rectTransform())
                                 : CanvasToHud({});
    // The layer is tested on each round because the routine resumes in a later frame, when the HUD
    // may be gone. A count of 0 makes no icons but still reaches the notice at the end.
    for (int i = 0; i < count && view_resDisplay; ++i) {
        engine::GameObject* object = engine::Instantiate(pre_fly, &view_resDisplay->gameObject());
        object->SetActive(true);
        const engine::Vec2 spread = engine::Random::insideUnitCircle() * kBurstSpread;
        object->transform().SetLocalPosition(start + engine::Vec3{spread.x, spread.y, 0});
        object->transform().SetAsFirstSibling();  // later icons fly behind earlier ones
        object->transform().SetLocalScale({1, 1, 1});
        if (auto* icon = object->GetComponent<IconFlyControl>()) {
            icon->SetData(type, end);
            icon->startMove();  // the template has no appear clip to start it
        }
        // One icon per frame, so a count of 10 is spread over ten frames instead of appearing as
        // one clump.
        co_await engine::WaitForEndOfFrame();
    }
    // The notice waits until the icons have had some time to fly, so the HUD does not react the
    // moment the last one appears.
    co_await engine::WaitForSeconds(kBurstRefreshDelay);
    HandleManager::OnUIResModify(type);
}
