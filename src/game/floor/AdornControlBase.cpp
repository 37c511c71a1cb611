/*
 * Ties a placed facility to its saved record: Start binds the record, SetStatus turns it into what
 * is visible, and Update counts time towards the next payment. SetStatus and GetUnlockStatus have
 * no effect until Start has set started_. Change reports arrive through a subscription held from
 * OnEnable to OnDisable and go through the same SetStatus, which ignores other groups.
 */
#include "game/floor/AdornControlBase.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "game/audio/SfxManager.h"
#include "game/config/DataManager.h"
#include "game/economy/CoinThrower.h"
#include "game/floor/AdornFields.h"
#include "game/framework/HandleManager.h"
#include "game/save/BeanManager.h"

REGISTER_COMPONENT(AdornControlBase) {
    RegisterAdornFields(type);
}

void AdornControlBase::Awake() {
    if (!boxCollider2D)
        boxCollider2D = gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
}

void AdornControlBase::OnEnable() {
    // An id of 0 means not subscribed, so enabling twice does not register a second handler.
    if (adornModifyId_ == 0) {
        adornModifyId_ = HandleManager::SubscribeAdornModify(
            [self = engine::Ref<AdornControlBase>(this)](int group) {
                if (self)
                    self->SetStatus(group);
            });
    }
}

void AdornControlBase::OnDisable() {
    if (adornModifyId_ != 0) {
        HandleManager::UnsubscribeAdornModify(adornModifyId_);
        adornModifyId_ = 0;
    }
}

void AdornControlBase::Start() {
    // Called only for its exception: a group without a record is caught here, once, and not in
    // each later read.
    try {
        (void)adornBean();
    } catch (const std::exception& e) {
        // A group missing from the save is a configuration error: this facility stays off.
        engine::Log::Error("facility '" + name() + "': " + e.what());
        // Returning with started_ still false also keeps SetStatus inert when a change is reported
        // for this group.
        SetEnabled(false);
        return;
    }
    if (!boxCollider2D)
        boxCollider2D = gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
    const std::vector<Adorn>* levels = DataManager::Instance().GetAdorns(adornGroupID);
    adornsData = levels != nullptr ? *levels : std::vector<Adorn>{};
    // Has to come before SetStatus, which returns at once while this is false.
    started_ = true;
    SetStatus(adornGroupID);
    // The first record alone decides whether the facility pays; the amount is read from the save
    // store at each payment.
    if (!adornsData.empty() && adornsData.front().Output >= 1)
        isOutput = true;
}

const AdornBean& AdornControlBase::adornBean() const {
    return BeanManager::Instance().GetAdornBean(adornGroupID);
}

bool AdornControlBase::GetUnlockStatus() const {
    if (!started_)
        return false;
    const uint64_t version = HandleManager::AdornVersion();
    // The record is looked up again only when the adorn version has moved: ten frames at one
    // version cost at most one lookup.
    if (unlockReadAt_ != version) {
        unlocked_ = adornBean().unlock == 1;
        unlockReadAt_ = version;
    }
    return unlocked_;
}

std::string AdornControlBase::GetGroupID() const {
    return std::to_string(adornGroupID);
}

std::string AdornControlBase::GetSprite(const std::string& name, int level) {
    const std::string path = kPictureRoot + name + "/" + std::to_string(level);
    return engine::Resources::Exists(path) ? path : std::string();
}

void AdornControlBase::SetStatus(int groupId) {
    // Before Start the record is not bound yet, as a facility whose group does not match.
    if (!started_ || groupId != adornGroupID)
        return;
    const AdornBean& bean = adornBean();
    const bool owned = bean.unlock == 1;
    if (owned) {
        if (resType == ResType::Texture) {
            for (size_t i = 0; i < spriteRenderers.size(); ++i) {
                engine::SpriteRenderer* renderer = spriteRenderers[i].get();
                if (renderer == nullptr)
                    continue;
                renderer->SetEnabled(true);
                // spriteNames may be shorter than spriteRenderers; a renderer past its end is
                // still enabled but keeps its picture.
                if (i < spriteNames.size() && !spriteNames[i].empty())
                    renderer->SetSprite(GetSprite(spriteNames[i], bean.selectId));
            }
        } else if (skeleton) {
            skeleton->gameObject().SetActive(true);
            // selectId counts from 0 and the animation names from 1, so selectId 2 with the
            // default prefix plays "daiji3".
            if (adornType == AdornType::normal && skeleton->IsValid())
                skeleton->SetAnimation(0, animationIdle + std::to_string(bean.selectId + 1), true);
        }
        // The first pass, made by Start, only draws the saved state, so the upgrade effect is held
        // back until a later report.
        if (!isFirstOpen && SfxManager::Instance)
            SfxManager::Instance->ShowUpgradeAdorn(gameObject());
    } else {
        if (resType == ResType::Texture) {
            for (const auto& renderer : spriteRenderers) {
                if (renderer)
                    renderer->SetEnabled(false);
            }
        } else if (skeleton) {
            skeleton->gameObject().SetActive(false);
        }
    }
    if (boxCollider2D)
        boxCollider2D->gameObject().SetActive(owned);
    isFirstOpen = false;
}

void AdornControlBase::OnEnter(GuestControl*) {}

void AdornControlBase::OnLeave() {}

void AdornControlBase::Update() {
    logicOutput30();
}

void AdornControlBase::logicOutput30() {
    if (!isOutput || !GetUnlockStatus())
        return;
    outPutTime += engine::Time::deltaTime();
    if (outPutTime < kOutputSeconds)
        return;
    // The timer restarts before the thrower is checked, so a payment due while there is none is
    // dropped, not retried on the next frame. Time past the limit is dropped too: 30.02 s restarts
    // from 0, not 0.02.
    outPutTime = 0;
    if (!CoinThrower::Instance)
        return;
    const engine::Vec3 at = transform().position() - engine::Vec3{0, 0.5f, 0};
    CoinThrower::Instance->ThrowCoin(BeanManager::Instance().GetAdornOutPut(adornGroupID),
                                     GetGroupID(), at, DropCoinToRight);
}
