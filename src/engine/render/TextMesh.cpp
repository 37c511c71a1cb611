/*
 * Registers the fields of world text that scene files may set; no layout or drawing is done here.
 */
#include "engine/render/TextMesh.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/TextAlignNames.h"

namespace engine {

REGISTER_COMPONENT(TextMesh) {
    // The mask names map to the numbers of SpriteMaskInteraction, so a change to that enum must be
    // made here too.
    type.Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("color", &TextMesh::color)
        .Field("boxSize", &TextMesh::boxSize)
        .Enum("alignment", &TextMesh::alignment, TextAlignNames())
        .Field("wrap", &TextMesh::wrap)
        .Field("rich", &TextMesh::rich)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("sortingOrder", &TextMesh::sortingOrder)
        .Field("sortByY", &TextMesh::sortByY)
        .Enum("maskInteraction", &TextMesh::maskInteraction,
              {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}});
}

}  // namespace engine
