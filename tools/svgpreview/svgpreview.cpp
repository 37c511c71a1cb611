// Contact sheets and floor layouts of our SVG art, rasterised by SDL2_image exactly as the game
// does, so what we look at is what the player gets.
//
//   svgpreview sheet OUT.png [--scale S] [--cell PX] [--cols N] FILE_OR_DIR...
//   svgpreview layout LAYOUT.txt OUT.png [--scale S]
//
// Layout file (world units, y up; paths relative to the assets folder given by "assets"):
//   assets /work/main/assets
//   view X0 Y0 X1 Y1          world rectangle to draw
//   ppu 100                   pixels per world unit at scale 1
//   LAYER PATH X Y [flip]     one picture; layers draw in ascending order, and inside a layer
//                             higher pivots draw first (they stand behind)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Two commands paint pictures onto one surface and save it as a PNG: Sheet fills a numbered grid,
// and Layout places pictures by world position and pivot. Both take a picture's size from the SVG
// root tag through ReadSvgInfo and let Rasterise draw it at its final pixel size, so the blit does
// no scaling. main gathers the options, starts SDL and hands over to one of them. A picture that
// fails is counted and skipped, and the exit code is then 2, with the image still saved.
struct SvgInfo {
    float width = 0;
    float height = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;  // from the bottom
    bool ok = false;
};

// A file that cannot be opened gives an empty text, which ReadSvgInfo then reports as not ok.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ok needs a viewBox with a positive width and height; width and height attributes are not looked
// at. Without a data-pivot the pivot stays in the centre.
SvgInfo ReadSvgInfo(const std::string& text) {
    SvgInfo info;
    std::smatch m;
    const std::regex rootRe("<svg[^>]*>");
    if (!std::regex_search(text, m, rootRe))
        return info;
    // Copied out because the next searches overwrite m, and searching only the root tag keeps a
    // viewBox on an inner element from being taken.
    const std::string root = m.str();
    const std::regex viewBoxRe(
        "viewBox=\"\\s*([-0-9.]+)[ ,]+([-0-9.]+)[ ,]+([-0-9.]+)[ ,]+([-0-9.]+)\"");
    if (std::regex_search(root, m, viewBoxRe)) {
        // Groups 3 and 4 are the size: "0 0 128 64" gives 128 by 64. The first two numbers must be
        // present but are not used.
        info.width = std::stof(m[3].str());
        info.height = std::stof(m[4].str());
        info.ok = info.width > 0 && info.height > 0;
    }
    const std::regex pivotRe("data-pivot=\"\\s*([-0-9.]+)[ ,]+([-0-9.]+)\"");
    if (std::regex_search(root, m, pivotRe)) {
        info.pivotX = std::stof(m[1].str());
        info.pivotY = std::stof(m[2].str());
    }
    return info;
}

// Rasterise at an exact pixel size through the same loader the game uses.
SDL_Surface* Rasterise(const fs::path& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (rw == nullptr)
        return nullptr;
    // Only an SVG is drawn at w by h; other formats come at their own size. Neither call closes
    // the stream: the sized loader has no such option and the 0 turns it off in the other.
    SDL_Surface* raw =
        (path.extension() == ".svg") ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (raw == nullptr)
        return nullptr;
    // One fixed format of four bytes per pixel, which FlipX relies on when it copies pixels as
    // Uint32. The caller frees the result.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (conv != nullptr)
        SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_BLEND);
    return conv;
}

SDL_Surface* MakeCanvas(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

// Overwrites without blending, and SDL clips the rectangle to the surface, so a box that runs over
// the edge is simply cut.
void Fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGB(s->format, r, g, b));
}

void Checker(SDL_Surface* s, int x, int y, int w, int h) {
    const int step = 16;
    for (int yy = 0; yy < h; yy += step) {
        for (int xx = 0; xx < w; xx += step) {
            const bool dark = ((xx / step) + (yy / step)) % 2 == 0;
            const Uint8 v = dark ? 200 : 230;
            // The last tiles are cut to fit: in a 100 pixel cell the seventh starts at 96 and is 4
            // wide, so the pattern never spills into the padding.
            Fill(s, x + xx, y + yy, std::min(step, w - xx), std::min(step, h - yy), v, v, v);
        }
    }
}

void Frame(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    Fill(s, x, y, w, 1, r, g, b);
    Fill(s, x, y + h - 1, w, 1, r, g, b);
    Fill(s, x, y, 1, h, r, g, b);
    Fill(s, x + w - 1, y, 1, h, r, g, b);
}

// 3x5 digits, enough to number the cells; the index is printed to stdout with the file name.
void DrawNumber(SDL_Surface* s, int x, int y, int number, int px) {
    static const char* kDigits[10] = {"111101101101111", "010110010010111", "111001111100111",
                                      "111001111001111", "101101111001001", "111100111001111",
                                      "111100111101111", "111001001001001", "111101111101111",
                                      "111101111001111"};
    const std::string text = std::to_string(number);
    // White backing, one px unit larger on each side. A digit takes three units and a gap of one,
    // so "12" at px 2 gets a box 18 wide and 14 high.
    Fill(s, x - px, y - px, static_cast<int>(text.size()) * 4 * px + px, 7 * px, 255, 255, 255);
    for (size_t i = 0; i < text.size(); ++i) {
        // The number must not be negative, since a minus sign would index outside the table; Sheet
        // passes cell indexes.
        const char* bits = kDigits[text[i] - '0'];
        for (int k = 0; k < 15; ++k) {
            // k runs along each row of three and then down: k 7 is column 1 of row 2.
            if (bits[k] == '1')
                Fill(s, x + static_cast<int>(i) * 4 * px + (k % 3) * px, y + (k / 3) * px, px, px,
                     40, 30, 20);
        }
    }
}

// Arguments keep their order, and files named directly are taken whatever their extension, even if
// they do not exist; those fail later in their own cell.
std::vector<fs::path> CollectFiles(const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    for (const auto& arg : args) {
        const fs::path p(arg);
        if (fs::is_directory(p)) {
            std::vector<fs::path> found;
            for (const auto& e : fs::recursive_directory_iterator(p)) {
                const auto ext = e.path().extension();
                if (e.is_regular_file() && (ext == ".svg" || ext == ".png"))
                    found.push_back(e.path());
            }
            // Directory iteration has no set order, so sorting keeps the cell numbers the same
            // from run to run.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(p);
        }
    }
    return files;
}

int Sheet(const std::string& out, float scale, int cell, int cols,
          const std::vector<std::string>& inputs) {
    const auto files = CollectFiles(inputs);
    if (files.empty()) {
        std::cerr << "svgpreview: no SVG or PNG files given\n";
        return 1;
    }
    const int pad = 8;
    // Rounds up: 13 files in 6 columns give 18 / 6 = 3 rows. cols must be at least 1, which main
    // sees to.
    const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
    // One pad stands before each cell and one after the last, so 6 columns of 256 make 6 * 264 + 8
    // = 1592 pixels.
    SDL_Surface* canvas = MakeCanvas(cols * (cell + pad) + pad, rows * (cell + pad) + pad);
    Fill(canvas, 0, 0, canvas->w, canvas->h, 90, 90, 100);
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const int cx = pad + static_cast<int>(i % cols) * (cell + pad);
        const int cy = pad + static_cast<int>(i / cols) * (cell + pad);
        Checker(canvas, cx, cy, cell, cell);
        SvgInfo info = ReadSvgInfo(ReadText(files[i]));
        float w = info.width * scale;
        float h = info.height * scale;
        // Oversized art is shrunk to fit the cell; the number printed says by how much.
        float fit = 1.0f;
        // The tighter side decides, which keeps the proportions: 512 by 128 in a 256 cell takes
        // the smaller of 0.5 and 2 and becomes 256 by 64.
        if (w > cell || h > cell)
            fit = std::min(cell / w, cell / h);
        // At least one pixel, so very thin art does not round down to an empty picture.
        const int pw = std::max(1, static_cast<int>(w * fit));
        const int ph = std::max(1, static_cast<int>(h * fit));
        SDL_Surface* img =
            info.ok || files[i].extension() == ".png" ? Rasterise(files[i], pw, ph) : nullptr;
        // The cell is painted red and keeps its number, so the sheet and the printed list still
        // match.
        if (img == nullptr) {
            ++failures;
            Fill(canvas, cx, cy, cell, cell, 220, 60, 60);
            std::printf("%3zu  FAILED  %s (%s)\n", i, files[i].c_str(), IMG_GetError());
        } else {
            SDL_Rect dst{cx + (cell - img->w) / 2, cy + (cell - img->h) / 2, img->w, img->h};
            SDL_BlitSurface(img, nullptr, canvas, &dst);
            // The outline lies one pixel outside the picture, so it shows the bounds without
            // covering the edge.
            Frame(canvas, dst.x - 1, dst.y - 1, img->w + 2, img->h + 2, 255, 0, 255);
            std::printf("%3zu  %4.0fx%-4.0f fit %.2f  %s\n", i, info.width, info.height,
                        fit * scale, files[i].c_str());
            SDL_FreeSurface(img);
        }
        DrawNumber(canvas, cx + 4, cy + 4, static_cast<int>(i), 2);
    }
    const int rc = IMG_SavePNG(canvas, out.c_str());
    SDL_FreeSurface(canvas);
    if (rc != 0) {
        std::cerr << "svgpreview: cannot write " << out << ": " << IMG_GetError() << "\n";
        return 1;
    }
    return failures == 0 ? 0 : 2;
}

// x and y say where the picture's pivot goes, in world units, not its corner. line is kept for the
// message when loading fails after the sort.
struct Placement {
    int layer = 0;
    std::string path;
    float x = 0;
    float y = 0;
    bool flip = false;
    int line = 0;
};

// Returns a new mirrored surface and leaves the old one to the caller, who frees both.
SDL_Surface* FlipX(SDL_Surface* s) {
    SDL_Surface* out = MakeCanvas(s->w, s->h);
    SDL_LockSurface(s);
    SDL_LockSurface(out);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may be more than four times the width, so each row is found by
        // byte offset before it is read as pixels.
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < s->w; ++x)
            dst[s->w - 1 - x] = src[x];
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(s);
    return out;
}

int Layout(const std::string& layoutFile, const std::string& out, float scale) {
    std::ifstream in(layoutFile);
    if (!in) {
        std::cerr << "svgpreview: cannot read " << layoutFile << "\n";
        return 1;
    }
    fs::path assets = ".";
    // Without a view or ppu line this gives 10.8 by 19.2 units, or 1080 by 1920 pixels at scale 1.
    float x0 = -5.4f, y0 = -9.6f, x1 = 5.4f, y1 = 9.6f, ppu = 100.0f;
    std::vector<Placement> items;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream ls(line);
        std::string head;
        // The first word is a setting or a layer number. Drawing waits until the whole file is
        // read, so a setting also applies to the pictures listed above it, and the last one given
        // wins.
        ls >> head;
        if (head == "assets") {
            std::string p;
            ls >> p;
            assets = p;
        } else if (head == "view") {
            ls >> x0 >> y0 >> x1 >> y1;
        } else if (head == "ppu") {
            ls >> ppu;
        } else {
            Placement p;
            p.layer = std::stoi(head);
            p.line = lineNo;
            std::string flip;
            ls >> p.path >> p.x >> p.y >> flip;
            p.flip = flip == "flip";
            if (!ls && flip.empty() && p.path.empty()) {
                std::cerr << layoutFile << ":" << lineNo << ": expected LAYER PATH X Y [flip]\n";
                return 1;
            }
            items.push_back(p);
        }
    }
    // The stable sort keeps file order for pictures with the same layer and y, so the one listed
    // later is drawn on top.
    std::stable_sort(items.begin(), items.end(), [](const Placement& a, const Placement& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        return a.y > b.y;
    });
    // Pixels per world unit, used for positions and the canvas. Picture sizes follow scale alone,
    // so at ppu 100 an SVG 200 wide covers 2 units.
    const float k = ppu * scale;
    SDL_Surface* canvas =
        MakeCanvas(static_cast<int>((x1 - x0) * k), static_cast<int>((y1 - y0) * k));
    Fill(canvas, 0, 0, canvas->w, canvas->h, 60, 60, 70);
    int failures = 0;
    for (const auto& p : items) {
        fs::path file = assets / (p.path + ".svg");
        if (!fs::exists(file))
            file = assets / (p.path + ".png");
        const SvgInfo info = ReadSvgInfo(ReadText(file));
        // Adding a half rounds to the nearest pixel: 33 at scale 0.5 is 16.5 and becomes 17.
        const int w = static_cast<int>(info.width * scale + 0.5f);
        const int h = static_cast<int>(info.height * scale + 0.5f);
        SDL_Surface* img = info.ok ? Rasterise(file, w, h) : nullptr;
        if (img == nullptr) {
            ++failures;
            std::fprintf(stderr, "%s:%d: cannot load %s\n", layoutFile.c_str(), p.line,
                         file.c_str());
            continue;
        }
        if (p.flip) {
            SDL_Surface* f = FlipX(img);
            SDL_FreeSurface(img);
            img = f;
        }
        const float px = (p.x - x0) * k;
        // Measured down from the top of the view: with y1 at 9.6 and k at 100, a picture at y 0
        // has its pivot at pixel 960.
        const float py = (y1 - p.y) * k;
        // Mirroring moves the pivot to the other side: 0.25 becomes 0.75, so the same point of the
        // art stays on the given position.
        const float pivotX = p.flip ? 1.0f - info.pivotX : info.pivotX;
        // pivotY counts from the bottom and dst.y is the top edge, so a pivotY of 0 takes off the
        // full height and stands the picture on py.
        SDL_Rect dst{static_cast<int>(px - pivotX * img->w),
                     static_cast<int>(py - (1.0f - info.pivotY) * img->h), img->w, img->h};
        SDL_BlitSurface(img, nullptr, canvas, &dst);
        SDL_FreeSurface(img);
    }
    const int rc = IMG_SavePNG(canvas, out.c_str());
    SDL_FreeSurface(canvas);
    if (rc != 0) {
        std::cerr << "svgpreview: cannot write " << out << ": " << IMG_GetError() << "\n";
        return 1;
    }
    return failures == 0 ? 0 : 2;
}

// Returns the failing exit code so that main can pass it straight on.
int Usage() {
    std::cerr
        << "usage: svgpreview sheet OUT.png [--scale S] [--cell PX] [--cols N] FILE_OR_DIR...\n"
           "       svgpreview layout LAYOUT.txt OUT.png [--scale S]\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    std::vector<std::string> args(argv + 1, argv + argc);
    float scale = 1.0f;
    int cell = 256;
    int cols = 6;
    std::vector<std::string> rest;
    // Options may stand anywhere, even before the command. What is left keeps its order in rest,
    // with the command first; an option that comes last without a value lands there too.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size()) {
            scale = std::stof(args[++i]);
        } else if (args[i] == "--cell" && i + 1 < args.size()) {
            cell = std::stoi(args[++i]);
        } else if (args[i] == "--cols" && i + 1 < args.size()) {
            cols = std::max(1, std::stoi(args[++i]));
        } else {
            rest.push_back(args[i]);
        }
    }
    // Surfaces live in plain memory, so no SDL subsystem is asked for. IMG_Init returns the
    // formats it started, and 0 means that PNG is not among them.
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "svgpreview: SDL start failed: " << SDL_GetError() << "\n";
        return 1;
    }
    int rc = 1;
    // With no inputs Sheet itself reports that no files were given; layout takes exactly its two
    // file names.
    if (rest.size() >= 2 && rest[0] == "sheet") {
        rc = Sheet(rest[1], scale, cell, cols,
                   std::vector<std::string>(rest.begin() + 2, rest.end()));
    } else if (rest.size() == 3 && rest[0] == "layout") {
        rc = Layout(rest[1], rest[2], scale);
    } else {
        rc = Usage();
    }
    IMG_Quit();
    SDL_Quit();
    return rc;
}
