#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiLayout::Run(Canvas& canvas) {
    Visit(canvas.gameObject());
}

void UiLayout::Visit(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rt->Sync();
        if (const auto* fitter = object.GetComponent<ContentSizeFitter>();
            fitter != nullptr && fitter->enabled())
            fitter->Apply(*rt);
        if (const auto* group = object.GetComponent<LayoutGroup>();
            group != nullptr && group->enabled())
            group->Arrange(*rt);
    }
    for (size_t i = 0; i < object.children().size(); ++i)
        Visit(*object.children()[i]);
}

}  // namespace engine
