#include "engine/render/WorldToScreen.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

WorldToScreen WorldToScreen::Of(const Camera& camera) {
    WorldToScreen m;
    // Straight from the height: 1 / UnitsPerPixel() would leave 49.99999 px per unit.
    const double size = 2.0 * camera.orthographicSize;
    m.pixelsPerUnit =
        size > 0 && Screen::height() > 0 ? static_cast<float>(Screen::height() / size) : 100.0f;
    m.centre = camera.transform().position().xy();
    m.screenCentre = {Screen::width() / 2.0f, Screen::height() / 2.0f};
    return m;
}

}  // namespace engine
