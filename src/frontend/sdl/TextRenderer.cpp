/*
 * Draw turns a run into a cache key, renders it on a miss and copies the texture into the run's
 * box. Render splits the text into coloured spans, breaks them into lines with the widths from
 * Advance, draws each piece to a surface and joins the pieces in one block. Fonts and glyph widths
 * are kept per pixel size for the object's life, while textures go once EndFrame finds them idle.
 * The glyph calls go through the TextLibrary table, which the constructor checks before anything
 * else.
 */
#include "frontend/sdl/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "frontend/sdl/FrontendError.h"
#include "frontend/sdl/TextLibrary.h"

namespace frontend {

namespace {
// Counted in EndFrame calls: a text last drawn at frame 10 is kept at frame 130 and dropped at
// 131.
constexpr uint64_t kKeepFrames = 120;
constexpr int kMaxPixelSize = 400;

// Clamped before the cast, so a value outside 0 to 1 cannot wrap around; 0.5 gives 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Everything that changes the pixels; alpha is applied when drawing, so fades reuse a texture.
std::string Key(const engine::TextRun& run, int pixelSize) {
    // The text goes last because it may hold a '|' itself. The box width counts only for wrapped
    // runs, so an unwrapped run keeps its texture when its box is resized.
    std::string key;
    key.reserve(run.text.size() + 64);
    key += std::to_string(pixelSize) + '|' + std::to_string(Byte(run.color.r)) + ',' +
           std::to_string(Byte(run.color.g)) + ',' + std::to_string(Byte(run.color.b)) + '|' +
           (run.wrap ? std::to_string(std::lround(run.box.width)) : std::string("-")) + '|' +
           std::to_string(static_cast<int>(run.align)) + '|' + (run.rich ? 'r' : 'p') + '|' +
           std::to_string(std::lround(run.lineSpacing * 100)) + '|' + run.text;
    return key;
}

// The enum counts in rows of three: value 5 is column 2 and row 1, so right and middle.
int Column(engine::TextAlign a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}
int Row(engine::TextAlign a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

// Only reached once the constructor has the library.
const TextLibrary& Ttf() {
    std::string unused;
    return *TextLibrary::Get(unused);
}
}  // namespace

void TextRenderer::FontCloser::operator()(TTF_Font* font) const {
    Ttf().CloseFont(font);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFile font)
    : renderer_(renderer), fontFile_(std::move(font)) {
    std::string error;
    if (TextLibrary::Get(error) == nullptr)
        throw FrontendError(error);
    // Opening one size now makes a bad font file fail at construction, not later as text that
    // silently stays away.
    if (Font(32) == nullptr) {
        throw FrontendError("cannot open the font " + fontFile_.path + ": " + SDL_GetError() +
                            " (apt install fonts-wqy-microhei)");
    }
}

TextRenderer::~TextRenderer() = default;

TTF_Font* TextRenderer::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end())
        return it->second.get();
    TTF_Font* font = Ttf().OpenFontIndex(fontFile_.path.c_str(), pixelSize, fontFile_.index);
    // A failure is not stored, so the next call for this size tries again.
    if (font == nullptr)
        return nullptr;
    return fonts_.emplace(pixelSize, std::unique_ptr<TTF_Font, FontCloser>(font))
        .first->second.get();
}

float TextRenderer::Advance(TTF_Font* font, int pixelSize, char32_t c) {
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | c;
    if (auto it = advances_.find(key); it != advances_.end())
        return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph without metrics counts as zero wide, and that answer is cached too.
    if (Ttf().GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    advances_[key] = static_cast<float>(advance);
    return static_cast<float>(advance);
}

float TextRenderer::Measure(const std::string& text, int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr)
        return 0;
    int w = 0, h = 0;
    Ttf().SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

TextRenderer::Cached TextRenderer::Render(const engine::TextRun& run, int pixelSize) {
    Cached out;
    TTF_Font* font = Font(pixelSize);
    if (font == nullptr)
        return out;
    // The run's own alpha is left out here because Draw applies it to the finished texture; baked
    // in as well, it would count twice.
    engine::Color base = run.color.WithAlpha(1);
    const std::vector<engine::TextSpan> spans =
        run.rich ? engine::RichText::Parse(run.text, base)
                 : std::vector<engine::TextSpan>{{run.text, base}};
    const float maxWidth = run.wrap ? run.box.width : 0;
    const auto lines = engine::TextLayout::Break(
        spans, maxWidth, [&](char32_t c) { return Advance(font, pixelSize, c); });

    // Render every coloured piece, then lay the pieces out line by line.
    struct Piece {
        SurfaceHandle surface;
        int x = 0;
    };
    std::vector<std::vector<Piece>> rendered(lines.size());
    std::vector<int> widths(lines.size(), 0);
    // Starts at 1 so that a run without any rendered piece still gets a valid surface size.
    int width = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const engine::TextSpan& seg : lines[i].segments) {
            const SDL_Color c{Byte(seg.color.r), Byte(seg.color.g), Byte(seg.color.b),
                              Byte(seg.color.a)};
            SurfaceHandle s(Ttf().RenderUTF8_Blended(font, seg.text.c_str(), c));
            // A piece that fails to render is left out and takes up no width.
            if (!s)
                continue;
            // Read first, since the move below leaves s empty.
            const int w = s->w;
            rendered[i].push_back({std::move(s), widths[i]});
            widths[i] += w;
        }
        width = std::max(width, widths[i]);
    }
    const int lineSkip = static_cast<int>(std::lround(Ttf().FontLineSkip(font) * run.lineSpacing));
    // The last line needs the full font height, not the skip: 3 lines with a skip of 20 and a
    // height of 24 take 2 * 20 + 24 = 64 pixels.
    const int height =
        std::max(1, lineSkip * static_cast<int>(lines.size() - 1) + Ttf().FontHeight(font));
    SurfaceHandle block(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block)
        return out;
    SDL_FillRect(block.get(), nullptr, 0);
    const int column = Column(run.align);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Aligns the line within the block; Draw aligns the block within the box. In a block 100
        // wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
        const int offset = column == 0   ? 0
                           : column == 1 ? (width - widths[i]) / 2
                                         : width - widths[i];
        for (Piece& piece : rendered[i]) {
            // Copy, not blend: the block starts transparent and pieces do not overlap.
            SDL_SetSurfaceBlendMode(piece.surface.get(), SDL_BLENDMODE_NONE);
            SDL_Rect at{offset + piece.x, static_cast<int>(i) * lineSkip, piece.surface->w,
                        piece.surface->h};
            SDL_BlitSurface(piece.surface.get(), nullptr, block.get(), &at);
        }
    }
    out.texture.reset(SDL_CreateTextureFromSurface(renderer_, block.get()));
    if (out.texture)
        SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    out.width = width;
    out.height = height;
    return out;
}

void TextRenderer::Draw(const engine::TextRun& run) {
    // Leaves before the cache is touched, so a fully faded text is not marked as used and can
    // expire.
    if (run.text.empty() || run.color.a <= 0)
        return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(run.fontSize)), 1, kMaxPixelSize);
    const std::string key = Key(run, pixelSize);
    auto it = cache_.find(key);
    if (it == cache_.end())
        it = cache_.emplace(key, Render(run, pixelSize)).first;
    Cached& text = it->second;
    text.lastUsed = frame_;
    // A failed render is cached like any other, so it is not repeated every frame while the text
    // is being drawn.
    if (!text.texture)
        return;
    const int column = Column(run.align);
    const int row = Row(run.align);
    // Text larger than its box sticks out: 120 wide in a box of 100, it starts 10 pixels left of
    // the box when centred.
    const float x = column == 0   ? run.box.x
                    : column == 1 ? run.box.x + (run.box.width - text.width) / 2
                                  : run.box.x + run.box.width - text.width;
    const float y = row == 0   ? run.box.y
                    : row == 1 ? run.box.y + (run.box.height - text.height) / 2
                               : run.box.y + run.box.height - text.height;
    // Whole pixels keep the glyphs sharp.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                       text.width, text.height};
    // Set on every draw, because runs that differ only in alpha share this texture and the last
    // one's value is still on it.
    SDL_SetTextureAlphaMod(text.texture.get(), Byte(run.color.a));
    SDL_RenderCopy(renderer_, text.texture.get(), nullptr, &dst);
}

void TextRenderer::EndFrame() {
    ++frame_;
    // lastUsed is never ahead of frame_, so the unsigned difference cannot wrap.
    std::erase_if(
        cache_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace frontend
