/*
 * Drives the floor screen: it moves the camera between screens, hands waiting medicine orders to
 * free machines, sends the periodic tick and rescans the walk grid. The camera state lives in
 * RunState, and the accessors return references to it, so assigning through them changes the
 * shared state. Awake has to find the camera first; without one, dragging is skipped and
 * SetCameraPos only stores the index and reports the change. A drag goes from BeginDrag through
 * per-frame moves to Snap, which chooses the screen to glide to.
 */
#include "game/floor/GameManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/path/PathFinder.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRaycaster.h"
#include "game/audio/MusicControl.h"
#include "game/config/DataManager.h"
#include "game/floor/AdornZTControl.h"
#include "game/floor/WorkbenchControl.h"
#include "game/framework/GuideManager.h"
#include "game/framework/HandleManager.h"
#include "game/platform/PhonePlatform.h"
#include "game/run/RunState.h"

REGISTER_COMPONENT(GameManager) {
    type.Field("screenClamp", &GameManager::screenClamp)
        .Field("workbenchControls", &GameManager::workbenchControls)
        .Field("transf_flyGlassPos", &GameManager::transf_flyGlassPos);
}

engine::Ref<engine::Camera>& GameManager::mCamera() {
    return RunState::Instance().camera.camera;
}

int& GameManager::currCameraStandScreenIndex() {
    return RunState::Instance().camera.screenIndex;
}

float& GameManager::CameraRealHeight() {
    return RunState::Instance().camera.realHeight;
}

float& GameManager::CameraRealWidth() {
    return RunState::Instance().camera.realWidth;
}

void GameManager::Awake() {
    Instance = this;
    engine::GameObject* cameraObject = engine::GameObject::Find("GameCamera");
    CameraStand& stand = RunState::Instance().camera;
    stand.camera = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (!stand.camera) {
        engine::Log::Error("GameManager: no camera on the object \"GameCamera\"");
    } else {
        // orthographicSize is half the visible height: a size of 5 at an aspect of 0.5 gives a
        // height of 10 and a width of 5.
        stand.realHeight = 2 * stand.camera->orthographicSize;
        stand.realWidth = stand.realHeight * stand.camera->aspect();
    }
    adornBoughtId_ = HandleManager::AdornBoughtHandle().Add(
        [self = engine::Ref<GameManager>(this)](int group, int position) {
            if (self)
                self->OnAdornBought(group, position);
        });
}

void GameManager::OnAdornBought(int group, int position) {
    // The new level may block or free the floor; the player is shown what was bought.
    ReScanAStar();
    // Region serves as the screen index; a position without a table row leaves the camera where it
    // is.
    if (const Adorn* bought = DataManager::Instance().GetAdorn(group, position))
        SetCameraPos(bought->Region);
}

void GameManager::OnDestroy() {
    // Cleared only while it still points here, so a manager that has since taken over in its own
    // Awake stays registered.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
    HandleManager::AdornBoughtHandle().Remove(adornBoughtId_);
    adornBoughtId_ = 0;
}

void GameManager::Start() {
    MusicControl::Instance().playMusic(MusicName::bg_lobby);
    engine::Input::multiTouchEnabled = false;
    currCameraStandScreenIndex() = 0;
    SetCameraPos(0);
    StartCoroutine(Tick());
    // Facilities switch their obstacle colliders in their own Start, so the delay lets those
    // starting in this frame finish before the first scan.
    Invoke("ReScanAStar", 0.05f, [this] { ReScanAStar(); });
}

engine::Routine GameManager::Tick() {
    // Counted from the start, so the ticks do not drift by a frame each.
    double next = engine::Time::time() + kTickSeconds;
    while (true) {
        // The small tolerance lets a time that falls just short through rounding count now, not a
        // frame later.
        co_await engine::WaitUntil([next] { return engine::Time::time() >= next - 1e-6; });
        HandleManager::OnRefreshTimerModifyHandle();
        // Advances from the planned time, not the current one, so ticks missed during a long frame
        // are made up afterwards.
        next += kTickSeconds;
    }
}

void GameManager::Update() {
    // A running guide blocks dragging only; the machines go on taking orders.
    if (!GuideManager::isDoGuide)
        DragScreen();
    LogicWorkingDrug();
}

void GameManager::AddWorkingDrug(const IllnessBean& illnessBean,
                                 engine::Ref<AdornZTControl> adornZT, float makeTime) {
    workingDrugActions.push_back(WorkingDrugAction{illnessBean, adornZT, makeTime});
}

void GameManager::LogicWorkingDrug() {
    if (workingDrugActions.empty())
        return;
    // Orders leave in the order they came, at most one per call, to the first machine that is
    // owned and idle. Two orders and two free machines therefore take two frames. With no machine
    // free the list stays as it is.
    for (const auto& machine : workbenchControls) {
        if (machine && machine->GetUnlockStatus() && !machine->IsWorking()) {
            // Copied, because the erase below would leave a reference to the front element
            // dangling.
            const WorkingDrugAction order = workingDrugActions.front();
            workingDrugActions.erase(workingDrugActions.begin());
            machine->MakingMedicine(order.illnessBean, order.adornZT, order.makeTime);
            return;
        }
    }
}

void GameManager::SetCameraPos(int index) {
    // Stored before the glide and the report, so that listeners to OnScreenModify already read the
    // new index.
    currCameraStandScreenIndex() = index;
    if (mCamera()) {
        engine::Transform& camera = mCamera()->transform();
        // Ends a glide still under way, which would otherwise compete with the new one for the
        // camera's x.
        engine::Tweens::Kill(camera);
        engine::Tween::MoveX(camera, GetScreenWidthSpace() * static_cast<float>(index),
                             kGlideSeconds);
    }
    HandleManager::OnScreenModify();
}

void GameManager::ReScanAStar() {
    if (engine::PathFinder* finder = engine::PathFinder::Instance())
        finder->ScanFromColliders();
}

bool GameManager::IsTouchedUI() {
    return engine::PointerRouter::IsPointerOverUI();
}

bool GameManager::CheckGuiRaycastObjects() {
    // The pointer is the first touch while there is one, else the mouse.
    const engine::Vec2 pointer = engine::Input::touchCount() > 0
                                     ? engine::Input::GetTouch(0).position
                                     : engine::Input::mousePosition();
    if (!engine::UiRaycaster::RaycastAll(pointer).empty())
        return true;
    return IsTouchedUI();
}

void GameManager::DragScreen() {
    if (!mCamera())
        return;
    if (MyTools::IsPhonePlatform())
        DragPhone();
    else
        DragMouse();
}

void GameManager::BeginDrag(engine::Vec2 screen) {
    isTouch = true;
    moveX = 0;
    // saveDownPos moves along with the pointer to give each frame's step, while saveTouchDownPos
    // stays at the press point so that Snap can tell the direction of the whole drag.
    saveDownPos = {screen.x, screen.y, 0};
    saveTouchDownPos = saveDownPos;
}

void GameManager::DragPhone() {
    if (engine::Input::touchCount() != 1)
        return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // A touch that begins over the UI never sets isTouch, so its later moves and its release are
    // ignored here.
    if (touch.phase == engine::TouchPhase::Began && !CheckGuiRaycastObjects() && !isTouch) {
        BeginDrag(touch.position);
        return;
    }
    if (isTouch && touch.phase == engine::TouchPhase::Moved) {
        // Previous minus current, so the floor follows the finger: from x 500 to 400 the result is
        // positive and the camera goes right.
        moveX = (saveDownPos.x - touch.position.x) / kTouchPixelsPerUnit;
        mCamera()->transform().Translate({moveX, 0, 0});
        saveDownPos = {touch.position.x, touch.position.y, 0};
        limiteCameraPos();
        return;
    }
    if (isTouch && touch.phase == engine::TouchPhase::Ended) {
        isTouch = false;
        Snap(touch.position.x);
    }
}

void GameManager::DragMouse() {
    const engine::Vec2 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !CheckGuiRaycastObjects() && !isTouch) {
        BeginDrag(mouse);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        // A release whose press began over the UI has no drag to finish and must not snap the
        // camera.
        if (!isTouch)
            return;
        isTouch = false;
        Snap(mouse.x);
        return;
    }
    // Also runs in the frame of the press, where BeginDrag has just stored the same position and
    // the step is 0.
    if (isTouch) {
        moveX = (saveDownPos.x - mouse.x) / kMousePixelsPerUnit;
        mCamera()->transform().Translate({moveX, 0, 0});
        limiteCameraPos();
        saveDownPos = {mouse.x, mouse.y, 0};
    }
}

// Changes the index by at most one screen, and only when the camera is more than kSnapDistance
// from its current one. Releasing to the right of the press goes to the lower index, to the left
// to the higher. With index 1 and limits 0 to 3, a long enough drag to the left gives 2; at index
// 3 it stays 3.
void GameManager::Snap(float releaseX) {
    int i = currCameraStandScreenIndex();
    const float w = GetScreenWidthSpace();
    const float x = mCamera()->transform().position().x;
    if (std::abs(x - static_cast<float>(i) * w) > kSnapDistance) {
        const int low = static_cast<int>(screenClamp.x);
        const int high = static_cast<int>(screenClamp.y);
        if (releaseX > saveTouchDownPos.x && low < i)
            i = i - 1;
        else if (releaseX < saveTouchDownPos.x && high > i)
            i = i + 1;
        i = std::clamp(i, low, high);
        currCameraStandScreenIndex() = i;
    }
    // Called for an unchanged index as well, which glides the camera back after a drag that was
    // too short.
    SetCameraPos(i);
}

void GameManager::limiteCameraPos() {
    engine::Transform& camera = mCamera()->transform();
    const engine::Vec3 p = camera.position();
    const float w = GetScreenWidthSpace();
    // The limits count screens, not units: limits 0 and 3 with a width of 6 keep x between 0 and
    // 18. A correction also puts y at 0 and keeps the camera's depth.
    if (p.x < screenClamp.x * w)
        camera.SetPosition({screenClamp.x * w, 0, p.z});
    else if (p.x > screenClamp.y * w)
        camera.SetPosition({screenClamp.y * w, 0, p.z});
}
