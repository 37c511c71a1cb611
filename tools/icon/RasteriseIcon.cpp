// Draws the game's SVG icon as PNG files for the icon theme at build time:
//   acorn-icon ICON.svg OUTDIR SIZE...   writes OUTDIR/<SIZE>x<SIZE>/apps/acorn-clinic.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Reads, draws and saves the icon once per size and stops at the first failure, leaving the sizes
// already written on disk; it returns 2 for bad arguments and 1 when a file cannot be read, drawn
// or written.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text without a leading number, so this one test refuses both words and
        // sizes below 1, while "48px" passes as 48.
        if (size <= 0) {
            std::fprintf(stderr, "acorn-icon: not a size: %s\n", argv[i]);
            return 2;
        }
        SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "acorn-icon: %s: %s\n", argv[1], SDL_GetError());
            return 1;
        }
        // Drawn anew from the SVG for each size, so small icons are not shrunken copies of a
        // larger bitmap.
        SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
        SDL_RWclose(in);
        if (picture == nullptr) {
            std::fprintf(stderr, "acorn-icon: %s: %s\n", argv[1], IMG_GetError());
            return 1;
        }
        const std::string dims = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / dims / "apps";
        std::filesystem::create_directories(dir);
        const std::string out = (dir / "acorn-clinic.png").string();
        const int rc = IMG_SavePNG(picture, out.c_str());
        SDL_FreeSurface(picture);
        if (rc != 0) {
            std::fprintf(stderr, "acorn-icon: %s: %s\n", out.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
