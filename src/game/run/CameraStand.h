#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Where the hospital camera stands. Kept for the run, so a screen chosen before a scene change
// is still known after it; the floor's GameManager sets it, the HUD arrows, the management
// window and the bot read it.
struct CameraStand {
    engine::Ref<engine::Camera> camera;  // the camera of the object "GameCamera"
    int screenIndex = 0;                 // the screen it stands on or glides to
    float realHeight = 0;                // world units: 2 x the orthographic size
    float realWidth = 0;                 // world units: realHeight x the aspect ratio
};
