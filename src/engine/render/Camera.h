#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

// Orthographic camera. The world shows `orthographicSize` units from the centre to the top
// edge; screen pixels have their origin at the bottom-left (as Input reports them).
class Camera : public Component {
  public:
    float orthographicSize = 9.6f;
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1};
    float depth = 0;  // cameras draw in rising depth

    // The first active camera named "MainCamera" or "GameCamera", else any active camera.
    static Camera* main();

    float aspect() const;
    // World units per screen pixel (x and y are the same: no stretching).
    float UnitsPerPixel() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
