/*
 * Turns a text component into one run of the draw list, or into nothing when there is nothing to
 * see. One localizer serves all texts and is asked at each draw, so the stored text stays
 * unchanged and a new localizer takes effect at the next draw.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextFields.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

REGISTER_COMPONENT(Text) {
    RegisterTextFields(type);
}

namespace {
Color Desaturated(Color c) {
    // The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299.
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

Text::Localizer& TheLocalizer() {
    // Built on first use, so it exists however early SetLocalizer is called.
    static Text::Localizer localizer;
    return localizer;
}
}  // namespace

void Text::SetLocalizer(Localizer localizer) {
    TheLocalizer() = std::move(localizer);
}

const std::string& Text::shownText() const {
    if (const Localizer& localize = TheLocalizer()) {
        if (const std::string* other = localize(text))
            return *other;
    }
    return text;
}

void Text::Draw(const UiDrawContext& context) {
    if (text.empty())
        return;
    RectTransform* rt = rectTransform();
    if (rt == nullptr)
        return;
    const Rect bounds = context.node.Bounds(rt->rect());
    if (!context.node.Overlaps(bounds))
        return;
    Color c = DrawColor(context.node.alpha);
    if (c.a <= 0)
        return;
    if (grey)
        c = Desaturated(c);
    // Text is not rotated; it grows with the vertical scale (pressed and popping buttons).
    const Matrix2D& m = context.node.toCanvas;
    // The length of (c, d) ignores direction: (0, 0.9) and (0.9, 0) both give 0.9.
    const float scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    const float size = fontSize * scaleY * context.scale;
    // Written as a negation so that a NaN size is dropped too.
    if (!(size >= 1))
        return;
    TextRun& run = context.list.AddText();
    run.text = shownText();
    run.fontSize = size;
    run.color = c;
    run.box = context.ToScreenRect(bounds);
    run.align = alignment;
    run.wrap = wrap;
    run.rich = rich;
    run.lineSpacing = lineSpacing;
}

}  // namespace engine
