/*
 * Checks how marked-up text becomes coloured spans and how spans become lines of limited width.
 * RichText::Parse turns a string and a base colour into spans; TextLayout::Break takes the spans,
 * a width limit and a function that gives each character's width, and returns lines made of
 * coloured segments. A fixed width of 10 px per character replaces a font, so the expected breaks
 * can be counted by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

const Color kBase{0.1f, 0.2f, 0.3f, 1};
Color Hex(const char* text) {
    Color c;
    Color::FromHex(text, c);
    return c;
}

TEST(RichText, SplitsColourSpans) {
    struct Case {
        const char* text;
        std::vector<TextSpan> spans;
    };
    // Spans nest: closing the inner green returns to red, not to the base colour. An unclosed tag
    // colours the rest of the text, and a tag with nothing inside yields no span at all.
    const Case cases[] = {
        {"橡子不足，还差", {{"橡子不足，还差", kBase}}},
        {"获得<color=#77AD06>100</color>橡子",
         {{"获得", kBase}, {"100", Hex("#77AD06")}, {"橡子", kBase}}},
        {"<color=#AC0D33>红<color=#77AD06>绿</color>红</color>",
         {{"红", Hex("#AC0D33")}, {"绿", Hex("#77AD06")}, {"红", Hex("#AC0D33")}}},
        {"<color=#77AD06>no close", {{"no close", Hex("#77AD06")}}},
        // Not a colour tag, or a stray close: kept as text.
        {"a<b>c</color>d", {{"a<b>c</color>d", kBase}}},
        {"<color=green>x</color>", {{"<color=green>x</color>", kBase}}},
        {"<color=#77AD06></color>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto spans = RichText::Parse(c.text, kBase);
        // An ASSERT, because the loop below indexes both lists by the same number.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].text);
            EXPECT_EQ(spans[i].color, c.spans[i].color);
        }
    }
    EXPECT_EQ(RichText::Strip("还差<color=#AC0D33>5</color>个"), "还差5个");
}

// Joins each line's segments into one string, so that only the breaks are compared. A maxWidth of
// 0 means no limit.
std::vector<std::string> Lines(const std::string& text, float maxWidth) {
    // Every character is 10 px wide.
    const auto lines = TextLayout::Break({{text, kBase}}, maxWidth, [](char32_t) { return 10.0f; });
    std::vector<std::string> out;
    for (const TextLine& line : lines) {
        std::string s;
        for (const TextSpan& seg : line.segments)
            s += seg.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, BreaksLinesAtCjkCharactersSpacesAndNewlines) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // At width 40 four characters fit, yet the fifth, a comma, stays on the first line and makes
    // it 50 px wide, because it may not start the next one. Empty text still gives one empty line.
    const Case cases[] = {
        {"橡子诊所欢迎光临", 0, {"橡子诊所欢迎光临"}},             // no limit
        {"橡子诊所欢迎光临", 40, {"橡子诊所", "欢迎光临"}},        // between any CJK pair
        {"acorn clinic opens", 70, {"acorn", "clinic", "opens"}},  // at spaces, spaces dropped
        {"welcome", 30, {"wel", "com", "e"}},                      // a long word is cut
        {"一\n\n二", 100, {"一", "", "二"}},                       // blank line kept
        {"橡子不足，还差", 40, {"橡子不足，", "还差"}},            // comma never starts a line
        {"诊所 open", 50, {"诊所", "open"}},
        {"", 100, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST(TextLayout, KeepsColoursAndWidthsPerLine) {
    // The first line holds two base characters and the red "55", 4 * 10 = 40 px, which shows that
    // a line may fill the limit exactly.
    const auto spans = RichText::Parse("还差<color=#AC0D33>55</color>个橡子", kBase);
    const auto lines = TextLayout::Break(spans, 40, [](char32_t) { return 10.0f; });
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].segments.size(), 2u);
    EXPECT_EQ(lines[0].segments[1].text, "55");
    EXPECT_EQ(lines[0].segments[1].color, Hex("#AC0D33"));
    EXPECT_FLOAT_EQ(lines[0].width, 40);
    EXPECT_EQ(lines[1].segments[0].text, "个橡子");
    EXPECT_FLOAT_EQ(lines[1].width, 30);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    // The stray byte and the cut-off pair each decode to one U+FFFD. The last call takes both
    // remaining bytes together, which is why pos ends at the text's size after four calls.
    const std::string text = "a\xE6\xA9\xA1\xFF\xE6\xA9";  // a, 橡, a stray byte, a cut-off 3-byte
    size_t pos = 0;
    EXPECT_EQ(TextLayout::NextCodepoint(text, pos), U'a');
    EXPECT_EQ(TextLayout::NextCodepoint(text, pos), U'橡');
    EXPECT_EQ(TextLayout::NextCodepoint(text, pos), 0xFFFDu);
    EXPECT_EQ(TextLayout::NextCodepoint(text, pos), 0xFFFDu);
    EXPECT_EQ(pos, text.size());
}

}  // namespace
