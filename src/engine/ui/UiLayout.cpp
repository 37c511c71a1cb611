/*
 * Walks a canvas's object tree from the root, settling each rectangle before its children are
 * placed against it. Run starts the recursion in Visit, which hands the parent's size and pivot
 * down. Given the stamp of an earlier pass, LeftAsIs lets the walk skip subtrees that need no
 * work. A full pass also records the fields of the layout components it meets, which Changed later
 * compares with the live ones.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class T>
UiLayout::Fields Read(const Component& c);

template <>
UiLayout::Fields Read<LayoutGroup>(const Component& c) {
    const auto& g = static_cast<const LayoutGroup&>(c);
    auto f = [](auto v) { return static_cast<float>(v); };
    // These eleven values fill Fields exactly, so a further field needs a larger array too.
    return {g.padding.left,
            g.padding.right,
            g.padding.top,
            g.padding.bottom,
            g.spacing,
            f(g.childAlignment),
            f(g.childControlWidth),
            f(g.childControlHeight),
            f(g.childForceExpandWidth),
            f(g.childForceExpandHeight),
            f(g.reverseArrangement)};
}

template <>
UiLayout::Fields Read<ContentSizeFitter>(const Component& c) {
    const auto& fitter = static_cast<const ContentSizeFitter&>(c);
    // Only two slots are given; aggregate initialization zeroes the other nine, so comparing whole
    // arrays depends on these two alone.
    return {static_cast<float>(fitter.horizontalFit), static_cast<float>(fitter.verticalFit)};
}

template <>
UiLayout::Fields Read<LayoutElement>(const Component& c) {
    const auto& e = static_cast<const LayoutElement&>(c);
    return {static_cast<float>(e.ignoreLayout), e.preferredWidth, e.preferredHeight};
}

template <class T>
void Note(const T* c, std::vector<UiLayout::Watch>* watched) {
    // Callers note a component before asking whether it is enabled, so disabled ones are watched
    // as well.
    if (c != nullptr && watched != nullptr)
        watched->push_back({c, &Read<T>, Read<T>(*c)});
}

}  // namespace

void UiLayout::Run(Canvas& canvas, std::vector<Watch>* watched, uint64_t since) {
    // A partial pass visits only some objects and could not rebuild the list, so it keeps the old
    // one and hands null to Visit below.
    if (watched != nullptr && since == 0)
        watched->clear();
    const Vec2 size = canvas.size();
    const Vec2 pivot{0.5f, 0.5f};
    if (!LeftAsIs(canvas.gameObject(), size, pivot, since))
        Visit(canvas.gameObject(), size, pivot, since == 0 ? watched : nullptr, since);
}

// Nothing under it changed and its parent rectangle is the same: the pass since then left it
// where this one would. Asked before the call, as most children of a visited object are so.
bool UiLayout::LeftAsIs(const GameObject& object, Vec2 parentSize, Vec2 parentPivot,
                        uint64_t since) {
    // With since 40, a stamp of 40 can be left alone and 41 cannot. Zero turns skipping off, which
    // makes the pass a full one.
    if (since == 0 || object.layoutStamp() > since)
        return false;
    const auto* rt = object.GetComponent<RectTransform>();
    // An object without a rect transform is never skipped here, so the walk goes through it and
    // asks again for its children.
    return rt != nullptr && rt->SyncedIn(parentSize, parentPivot);
}

bool UiLayout::Changed(const std::vector<Watch>& watched) {
    for (const Watch& w : watched) {
        // This reads through the stored pointer, so the caller must first know that the structure
        // has not changed since the list was made.
        if (w.read(*w.component) != w.fields)
            return true;
    }
    return false;
}

// The parent's rectangle is handed down so no element has to look up its ancestors.
void UiLayout::Visit(GameObject& object, Vec2 parentSize, Vec2 parentPivot,
                     std::vector<Watch>* watched, uint64_t since) {
    if (!object.activeInHierarchy())
        return;
    if (watched != nullptr)
        Note(object.GetComponent<LayoutElement>(), watched);
    if (auto* rt = object.GetComponent<RectTransform>()) {
        // The order matters: the fitter works on a synced rectangle, the group arranges children
        // inside the fitted size, and only then is that size handed down.
        rt->SyncIn(parentSize, parentPivot);
        const auto* fitter = object.GetComponent<ContentSizeFitter>();
        Note(fitter, watched);
        if (fitter != nullptr && fitter->enabled())
            fitter->Apply(*rt);
        const auto* group = object.GetComponent<LayoutGroup>();
        Note(group, watched);
        if (group != nullptr && group->enabled())
            group->Arrange(*rt);
        // SizeIn still needs the old parent size, which this line then replaces. Objects without a
        // rect transform pass their parent's values on unchanged.
        parentSize = rt->SizeIn(parentSize);
        parentPivot = rt->ChildPivot();
    }
    for (size_t i = 0; i < object.children().size(); ++i) {
        GameObject& child = *object.children()[i];
        if (!LeftAsIs(child, parentSize, parentPivot, since))
            Visit(child, parentSize, parentPivot, watched, since);
    }
}

}  // namespace engine
