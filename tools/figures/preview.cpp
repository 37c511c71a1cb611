// Contact sheets of skeletal figures, drawn with our own runtime and rasterised by SDL2_image
// the way the game draws them, so what we look at is what the player gets.
//
//   g++ -std=c++20 -O1 -Isrc tools/figures/preview.cpp \
//       src/engine/skeletal/{AnimationState,Skeleton,SkeletonData,SkeletonLoader}.cpp \
//       src/engine/core/Matrix2D.cpp src/engine/core/Color.cpp \
//       $(pkg-config --cflags --libs sdl2 SDL2_image) -o /tmp/figpreview
//   /tmp/figpreview OUT.png [--assets DIR] [--frames N] [--scale S] [--speed PX_PER_S]
//                   [--wrap CELLS] [--skin NAME] [--bg RRGGBB] SKELETON.json[:anim,anim...] ...
//
// One row per (skeleton, animation), N frames spread over the animation's duration. Without
// ":anims" every animation of the skeleton gets a row. --speed draws floor ticks moving back at
// that speed, so a foot in stance should stay on its tick.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/AnimationState.h"
#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonError.h"
#include "engine/skeletal/SkeletonLoader.h"

namespace {

// Each command-line entry becomes one or more rows, and each row is drawn as a run of cells on a
// single surface that is saved as a PNG. ParseArgs fills Options, LoadRows turns them into Row
// values, and PoseBounds gives main the cell size that all rows share. For each cell main poses
// the row's Skeleton at one moment of the animation, then DrawFigure collects its pictures and
// takes their textures from the TextureCache. Figures use y up from a floor origin and the sheet
// uses y down; DrawFigure makes that turn.
struct Row {
    std::shared_ptr<const engine::SkeletonData> data;
    std::string file;
    std::string animation;
};

struct Options {
    std::string out;
    std::string assets = "assets";
    int frames = 8;
    float scale = 1;
    float speed = 0;
    int wrap = 0;  // cells per line; 0: one line per row
    std::string skin;
    SDL_Color bg{0xF3, 0xE3, 0xC3, 255};
    std::vector<std::string> skeletons;
};

// Keeps one texture per image name. The size is not part of the key, so a later request with
// another width or height gets the first raster, stretched to fit by the full-range texture
// coordinates in DrawFigure.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, std::string assets, float scale)
        : renderer_(renderer), assets_(std::move(assets)), scale_(scale) {}
    ~TextureCache() {
        for (auto& [path, tex] : textures_) {
            if (tex)
                SDL_DestroyTexture(tex);
        }
    }
    SDL_Texture* Get(const std::string& image, float width, float height) {
        auto it = textures_.find(image);
        // A picture that failed is stored as null and found here as well, so it is tried and
        // reported once, not once per frame.
        if (it != textures_.end())
            return it->second;
        const std::string path = assets_ + "/" + image + ".svg";
        SDL_Texture* tex = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            // Rasterised at twice the size it takes on the sheet, to keep detail when a bone
            // enlarges it: a 100 wide item at scale 1.5 gives a 300 pixel texture drawn 150 wide.
            SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, static_cast<int>(width * scale_ * 2),
                                                    static_cast<int>(height * scale_ * 2));
            // The sized SVG loader leaves the stream open, so it is closed here whether or not a
            // surface came back.
            SDL_RWclose(rw);
            if (surf) {
                tex = SDL_CreateTextureFromSurface(renderer_, surf);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(surf);
            }
        }
        if (!tex)
            std::fprintf(stderr, "missing image %s\n", path.c_str());
        textures_[image] = tex;
        return tex;
    }

  private:
    SDL_Renderer* renderer_;
    std::string assets_;
    float scale_;
    std::map<std::string, SDL_Texture*> textures_;
};

// The first argument is the output path, and whatever matches no option counts as a skeleton
// entry. False, with no entries or too few arguments, makes main print the usage.
bool ParseArgs(int argc, char** argv, Options& o) {
    if (argc < 3)
        return false;
    o.out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as a skeleton. An option that comes last gets an empty text.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--assets") {
            o.assets = next();
        } else if (a == "--frames") {
            o.frames = std::max(1, std::stoi(next()));
        } else if (a == "--scale") {
            o.scale = std::stof(next());
        } else if (a == "--speed") {
            o.speed = std::stof(next());
        } else if (a == "--wrap") {
            // A given value is raised to at least 1, so 0 can only mean that the option was left
            // out.
            o.wrap = std::max(1, std::stoi(next()));
        } else if (a == "--skin") {
            o.skin = next();
        } else if (a == "--bg") {
            // The casts keep the low eight bits: for F3E3C3, v >> 16 is F3, v >> 8 is F3E3 and is
            // cut to E3, and v itself is cut to C3.
            const unsigned v = std::stoul(next(), nullptr, 16);
            o.bg = {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
        } else {
            o.skeletons.push_back(a);
        }
    }
    return !o.skeletons.empty();
}

// Each entry is loaded once and its rows share the data through the pointer. Rows keep the order
// of the command line, and within an entry the order of its list or of the skeleton's own
// animations.
std::vector<Row> LoadRows(const Options& o) {
    std::vector<Row> rows;
    for (const std::string& entry : o.skeletons) {
        const size_t colon = entry.find(':');
        const std::string file = entry.substr(0, colon);
        auto data = engine::SkeletonLoader::LoadFile(file);
        if (colon == std::string::npos) {
            for (const auto& anim : data->animations)
                rows.push_back({data, file, anim.name});
            continue;
        }
        std::string list = entry.substr(colon + 1);
        size_t start = 0;
        // For "walk,run" the first pass takes "walk" and moves start to 5; the second finds no
        // comma, takes the rest and leaves. The test includes list.size(), so an empty list or a
        // trailing comma still gives one empty name to look up.
        while (start <= list.size()) {
            const size_t comma = list.find(',', start);
            const std::string name = list.substr(start, comma - start);
            // The result is dropped: the call only looks the name up before anything is drawn.
            data->RequireAnimation(name);
            rows.push_back({data, file, name});
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    return rows;
}

// Draws the skeleton as it is posed now, with its origin at the given sheet position. Items are
// drawn in the order they were collected, so later ones cover earlier ones.
void DrawFigure(SDL_Renderer* r, TextureCache& cache, const engine::Skeleton& skeleton,
                float originX, float originY, float scale) {
    std::vector<engine::SkeletonDrawItem> items;
    skeleton.CollectDrawItems(items);
    for (const auto& item : items) {
        SDL_Texture* tex = cache.Get(item.image, item.width, item.height);
        if (!tex)
            continue;
        const float hw = item.width / 2, hh = item.height / 2;
        // Corners run clockwise from the top left in y-up space, and uv runs in the same order
        // with v pointing down, so corner 0 gets the picture's top left texel.
        const engine::Vec2 corners[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const engine::Vec2 p = item.matrix.Apply(corners[i]);
            // Subtracting y turns the figure upright on the sheet: at scale 2 a point 50 above the
            // floor lands 100 pixels above originY.
            v[i].position = {originX + p.x * scale, originY - p.y * scale};
            v[i].color = {Uint8(item.color.r * 255), Uint8(item.color.g * 255),
                          Uint8(item.color.b * 255), Uint8(item.color.a * 255)};
            v[i].tex_coord = {uv[i][0], uv[i][1]};
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, tex, v, 4, indices, 6);
    }
}

// Bounds of the rest pose in figure pixels: x from the origin, y up from the floor.
SDL_FRect PoseBounds(const std::shared_ptr<const engine::SkeletonData>& data) {
    engine::Skeleton skeleton(data);
    std::vector<engine::SkeletonDrawItem> items;
    skeleton.CollectDrawItems(items);
    // Starting from zero keeps the origin inside the bounds: parts between x 10 and 50 give x 0
    // and width 50. Parts below the floor do not add to the height.
    float x0 = 0, x1 = 0, y1 = 0;
    for (const auto& item : items) {
        // All four corners are tried, because under a rotated matrix any of them may reach
        // furthest.
        for (float sx : {-0.5f, 0.5f}) {
            for (float sy : {-0.5f, 0.5f}) {
                const engine::Vec2 p = item.matrix.Apply({sx * item.width, sy * item.height});
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
        }
    }
    return {x0, 0, x1 - x0, y1};
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: figpreview OUT.png [options] SKELETON.json[:anims] ...\n");
        return 2;
    }
    std::vector<Row> rows;
    try {
        rows = LoadRows(o);
    } catch (const engine::SkeletonError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The origin sits in the middle of the cell, so the wider side counts twice: bounds from -80
    // to 120 give 2 * 120 + 60 = 300. A height of 200 gives 250, which the minimum raises to 260.
    float cellW = 0, cellH = 0;
    for (const Row& row : rows) {
        const SDL_FRect b = PoseBounds(row.data);
        // effects start invisible, so their rest pose says little: keep a roomy minimum
        cellW = std::max({cellW, 2 * std::max(std::fabs(b.x), std::fabs(b.x + b.w)) + 60, 260.0f});
        cellH = std::max({cellH, b.y + b.h + 50, 260.0f});
    }
    const int cw = static_cast<int>(cellW * o.scale), ch = static_cast<int>(cellH * o.scale);
    const int labelW = 0;
    const int wrap = o.wrap > 0 ? o.wrap : o.frames;
    const int cells = o.frames * static_cast<int>(rows.size());
    // Rounds up so that a part-filled line still gets its space: 2 rows of 8 frames with wrap 6
    // are 16 cells, and 21 / 6 gives 3 lines.
    const int lines = (cells + wrap - 1) / wrap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, labelW + cw * std::min(wrap, cells),
                                                        ch * lines, 32, SDL_PIXELFORMAT_RGBA32);
    // Draws straight into the sheet's memory, so no window is needed and the same surface can be
    // saved at the end.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sheet);
    TextureCache cache(r, o.assets, o.scale);
    SDL_SetRenderDrawColor(r, o.bg.r, o.bg.g, o.bg.b, 255);
    SDL_RenderClear(r);
    for (size_t ri = 0; ri < rows.size(); ++ri) {
        const Row& row = rows[ri];
        engine::Skeleton skeleton(row.data);
        // Rows whose skeleton lacks the skin keep the one they have, so one --skin can serve a
        // sheet of mixed skeletons.
        if (!o.skin.empty() && row.data->FindSkin(o.skin))
            skeleton.SetSkin(o.skin);
        engine::AnimationState state(row.data);
        const auto& anim = row.data->RequireAnimation(row.animation);
        state.SetAnimation(0, row.animation, true);
        std::printf("row %zu: %s %s (%.2f s)\n", ri, row.file.c_str(), row.animation.c_str(),
                    anim.duration);
        for (int f = 0; f < o.frames; ++f) {
            // Divides by the frame count, so the end of the loop, which should match its start, is
            // not drawn twice: 8 frames of 1.2 s run from 0 to 1.05.
            const float t = anim.duration * f / o.frames;
            // A new state for each frame makes t count from the animation's start instead of
            // adding to the frames before.
            engine::AnimationState at(row.data);
            at.SetAnimation(0, row.animation, true);
            at.Update(t);
            at.Apply(skeleton);
            const int cell = static_cast<int>(ri) * o.frames + f;
            const int x0 = labelW + (cell % wrap) * cw, y0 = (cell / wrap) * ch;
            const float ox = x0 + cw / 2.0f, oy = y0 + ch - 14 * o.scale;
            // cell frame, floor line and ticks
            SDL_SetRenderDrawColor(r, 0xE2, 0xC9, 0x9B, 255);
            SDL_Rect frame{x0, y0, cw, ch};
            SDL_RenderDrawRect(r, &frame);
            SDL_SetRenderDrawColor(r, 0x7A, 0x5C, 0x48, 255);
            SDL_RenderDrawLine(r, x0 + 4, int(oy), x0 + cw - 4, int(oy));
            if (o.speed > 0) {
                // The ticks repeat every 20, so only the remainder matters: speed 100 at 0.25 s is
                // 25, which shows as a shift of 5.
                const float shift = std::fmod(o.speed * t, 20.0f);
                for (float tx = -cellW / 2 - shift; tx < cellW / 2; tx += 20) {
                    // The shift can push the first tick past the left edge, where it would be
                    // drawn into the neighbouring cell.
                    if (tx < -cellW / 2 + 4)
                        continue;
                    const int px = int(ox + tx * o.scale);
                    SDL_RenderDrawLine(r, px, int(oy), px, int(oy + 8 * o.scale));
                }
            }
            DrawFigure(r, cache, skeleton, ox, oy, o.scale);
            // The origin mark comes after the figure so that the feet do not hide it.
            SDL_SetRenderDrawColor(r, 0xE8, 0x62, 0x5A, 255);
            SDL_RenderDrawLine(r, int(ox) - 3, int(oy), int(ox) + 3, int(oy));
        }
    }
    // Drawing calls may still be queued in the renderer; this carries them out before the surface
    // is saved.
    SDL_RenderPresent(r);
    const int rc = IMG_SavePNG(sheet, o.out.c_str());
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(sheet);
    if (rc != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
        return 1;
    }
    return 0;
}
