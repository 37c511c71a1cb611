#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiLayout::Run(Canvas& canvas) {
    Visit(canvas.gameObject(), canvas.size(), {0.5f, 0.5f});
}

// The parent's rectangle is handed down so no element has to look up its ancestors.
void UiLayout::Visit(GameObject& object, Vec2 parentSize, Vec2 parentPivot) {
    if (!object.activeInHierarchy())
        return;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rt->SyncIn(parentSize, parentPivot);
        if (const auto* fitter = object.GetComponent<ContentSizeFitter>();
            fitter != nullptr && fitter->enabled())
            fitter->Apply(*rt);
        if (const auto* group = object.GetComponent<LayoutGroup>();
            group != nullptr && group->enabled())
            group->Arrange(*rt);
        parentSize = rt->SizeIn(parentSize);
        parentPivot = rt->ChildPivot();
    }
    for (size_t i = 0; i < object.children().size(); ++i)
        Visit(*object.children()[i], parentSize, parentPivot);
}

}  // namespace engine
