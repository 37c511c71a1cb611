/*
 * Checks how a picture's size, pivot and slice border are read from the text of an SVG root
 * element or the first bytes of a PNG, and how the results are then found by resource path. The
 * ImageHeader tests pass the content straight in with a made-up file name, so they need no files.
 * The SpriteMetrics tests go through the lookup instead, either on small files written to a
 * temporary assets folder or on the committed assets. Bad content or a missing picture must end in
 * a SpriteError that names the file or path and the problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SpriteError.h"
#include "engine/render/SpriteMetrics.h"

using namespace engine;

namespace {

// One well-formed header and the values it must yield. Without data-pivot the pivot is expected at
// the centre (0.5, 0.5), and without data-slice the border is 0.
struct GoodSvg {
    const char* label;
    const char* text;
    Vec2 size;
    Vec2 pivot;
    float sliceLeft;
};

TEST(ImageHeader, ReadsSizePivotAndSliceFromTheSvgRoot) {
    const GoodSvg cases[] = {
        {"viewBox only",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 150"/>)",
         {200, 150},
         {0.5f, 0.5f},
         0},
        {"floor pivot",
         R"(<svg width="180" height="280" viewBox="0 0 180 280" data-pivot="0.5 0">)",
         {180, 280},
         {0.5f, 0},
         0},
        {"commas and px",
         R"(<svg viewBox="0,0,64,32" width="64px" data-pivot="0.25,1">)",
         {64, 32},
         {0.25f, 1},
         0},
        {"width and height without viewBox",
         R"(<svg width="40" height="30">)",
         {40, 30},
         {0.5f, 0.5f},
         0},
        {"declaration, comment, single quotes",
         "<?xml version=\"1.0\"?>\n<!-- our art -->\n<svg viewBox='0 0 10 20' "
         "data-pivot='0 0'>",
         {10, 20},
         {0, 0},
         0},
        {"nine-slice border",
         R"(<svg viewBox="0 0 300 200" data-slice="40 30 40 30">)",
         {300, 200},
         {0.5f, 0.5f},
         40},
        {"an attribute that only ends in viewBox is not it",
         R"(<svg data-viewBox="0 0 1 1" viewBox="0 0 8 8">)",
         {8, 8},
         {0.5f, 0.5f},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const SpriteInfo info = ImageHeader::ReadSvg(c.text, "a.svg");
        EXPECT_EQ(info.size, c.size);
        EXPECT_EQ(info.pivot, c.pivot);
        // Only the left border is compared. The nine-slice case gives "40 30 40 30", so a 40 here
        // shows that it was not taken from the second or fourth number.
        EXPECT_EQ(info.borderLeft, c.sliceLeft);
    }
}

TEST(ImageHeader, BadHeadersNameTheFileAndTheProblem) {
    // The second string is a fragment that the error message must contain. In the slice case 6 + 6
    // = 12 exceeds the width of 10, although each border alone would fit.
    const std::pair<const char*, const char*> cases[] = {
        {"<html></html>", "root element is not <svg>"},
        {"just text", "no <svg> root"},
        {R"(<svg viewBox="0 0 10">)", "viewBox=\"0 0 10\" needs 4 numbers"},
        {R"(<svg viewBox="0 0 ten 10">)", "needs 4 numbers"},
        {R"(<svg xmlns="x">)", "neither a viewBox nor width and height"},
        {R"(<svg viewBox="0 0 0 10">)", "above zero"},
        {R"(<svg viewBox="0 0 10 10" data-pivot="0.5">)", "data-pivot=\"0.5\" needs 2 numbers"},
        {R"(<svg viewBox="0 0 10 10" data-slice="6 1 6 1">)", "wider than the picture"},
        {"<!-- never closed <svg viewBox=\"0 0 1 1\">", "unterminated comment"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        try {
            // A header that is wrongly accepted returns normally and reaches ADD_FAILURE, so a
            // missing exception cannot pass as success.
            ImageHeader::ReadSvg(text, "Textures/UI/broken.svg");
            ADD_FAILURE() << "accepted";
        } catch (const SpriteError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Textures/UI/broken.svg: "), std::string::npos) << message;
            EXPECT_NE(message.find(problem), std::string::npos) << message;
        }
    }
}

TEST(ImageHeader, ReadsThePngSizeAndRejectsOtherFiles) {
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    // The last eight bytes are the big-endian width, 0x012c = 300, and height, 0x64 = 100.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x64", 24);
    const SpriteInfo info = ImageHeader::ReadPng(png, "x.png");
    EXPECT_EQ(info.size, Vec2(300, 100));
    EXPECT_EQ(info.pivot, Vec2(0.5f, 0.5f));
    EXPECT_THROW(ImageHeader::ReadPng("GIF89a....................", "x.png"), SpriteError);
    // Twenty bytes end right after the width, so the height is missing.
    EXPECT_THROW(ImageHeader::ReadPng(png.substr(0, 20), "x.png"), SpriteError);
}

TEST(SpriteMetrics, FindsPicturesByResourcePathAndNamesMissingOnes) {
    coretest::TempAssets assets;
    assets.Write("Textures/a.svg", R"(<svg viewBox="0 0 120 80" data-pivot="0.5 0"/>)");
    assets.Write("Textures/bad.svg", R"(<svg viewBox="0 0 1"/>)");
    EXPECT_EQ(SpriteMetrics::Get("Textures/a")->size, Vec2(120, 80));
    EXPECT_EQ(SpriteMetrics::Get("Textures/a.svg")->pivot, Vec2(0.5f, 0));
    try {
        SpriteMetrics::Get("Textures/none");
        ADD_FAILURE() << "a missing picture was found";
    } catch (const SpriteError& e) {
        EXPECT_NE(std::string(e.what()).find("no picture at 'Textures/none'"), std::string::npos);
    }
    // Find reports once and answers null from then on.
    Log::ResetCounts();
    EXPECT_EQ(SpriteMetrics::Find("Textures/bad"), nullptr);
    EXPECT_EQ(SpriteMetrics::Find("Textures/bad"), nullptr);
    // The counts were reset just before the two lookups, so the second one must return null
    // without logging again.
    EXPECT_EQ(Log::errorCount(), 1);
}

TEST(SpriteMetrics, ReadsTheCommittedFloorArt) {
    // The resource root is shared state, so the old one is kept here and put back at the end for
    // the tests that follow.
    const auto previous = Resources::root();
    Resources::SetRoot(ACORN_ASSETS_DIR);
    auto plant = SpriteMetrics::Get("Textures/Floor/plant_corner");
    EXPECT_EQ(plant->size, Vec2(180, 280));
    EXPECT_EQ(plant->pivot, Vec2(0.5f, 0));
    Resources::SetRoot(previous);
}

}  // namespace
