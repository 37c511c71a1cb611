#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/floor/WorkingDrugAction.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class AdornZTControl;
class WorkbenchControl;

// The hospital controller: owns the game camera and moves it between the screens laid side by
// side (screen n is centred at x = n * GetScreenWidthSpace()); the player drags the floor
// sideways and on release the camera glides to a whole screen. It also raises the half-second
// tick, rescans the walkable grid and tells tappable floor objects whether the pointer is over
// the HUD.
//
//   GameManager::Instance->SetCameraPos(1);      // glide to the pharmacy
//   if (GameManager::CheckGuiRaycastObjects()) return;   // a tap that belongs to the HUD
class GameManager : public engine::Component {
  public:
    static constexpr float ScreenSpace = 0.4f;  // gap between two screens, world units
    static constexpr float kGlideSeconds = 0.25f;
    static constexpr float kTickSeconds = 0.5f;
    // A release this far (world units) from the screen centre moves on to the next screen.
    static constexpr float kSnapDistance = 0.5f;
    // Screen pixels per world unit of drag: touch, mouse.
    static constexpr float kTouchPixelsPerUnit = 200;
    static constexpr float kMousePixelsPerUnit = 100;

    static inline engine::Ref<GameManager> Instance;
    // Where the camera stands is kept in the run state (RunState::camera); these reach it.
    static engine::Ref<engine::Camera>& mCamera();
    static int& currCameraStandScreenIndex();  // the screen it stands on or glides to
    static float& CameraRealHeight();
    static float& CameraRealWidth();

    engine::Vec2 screenClamp{0, 1};  // lowest (x) and highest (y) screen index
    bool isTouch = false;
    float moveX = 0;
    engine::Vec3 saveDownPos;
    engine::Vec3 saveTouchDownPos;
    // Drug production: the machines in the order idle ones are taken, the waiting orders
    // (oldest first) and where the finished glass flies.
    std::vector<engine::Ref<WorkbenchControl>> workbenchControls;
    std::vector<WorkingDrugAction> workingDrugActions;
    engine::Ref<engine::GameObject> transf_flyGlassPos;

    static float GetScreenWidthSpace() { return CameraRealWidth() + ScreenSpace; }
    // Makes `index` the current screen and glides there (callers keep it within screenClamp).
    void SetCameraPos(int index);
    // Rescans the walkable grid from the obstacle colliders of the scene.
    void ReScanAStar();
    // The pointer is over a HUD element.
    static bool CheckGuiRaycastObjects();
    static bool IsTouchedUI();
    void DragScreen();
    void limiteCameraPos();
    // Queues a medicine order for the desk's patient.
    void AddWorkingDrug(const IllnessBean& illnessBean, engine::Ref<AdornZTControl> adornZT,
                        float makeTime);
    // Starts the oldest order on the first owned idle machine (at most one a frame).
    void LogicWorkingDrug();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnAdornBought(int group, int position);
    void DragPhone();
    void DragMouse();
    void BeginDrag(engine::Vec2 screen);
    void Snap(float releaseX);
    engine::Routine Tick();

    int adornBoughtId_ = 0;
};
