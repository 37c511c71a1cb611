#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/SpriteInfo.h"

namespace engine {

// Reads a picture's size, pivot and slice border from the head of its file (no rasteriser).
// SVG: the root's viewBox (else width/height), data-pivot="fx fy" (fractions from the left and
// the bottom; default centre) and data-slice="l t r b" (pixels). PNG: the IHDR size, centre pivot.
// Every failure throws SpriteError naming `fileName`.
class ImageHeader {
  public:
    static SpriteInfo ReadSvg(std::string_view text, const std::string& fileName);
    static SpriteInfo ReadPng(std::string_view bytes, const std::string& fileName);
    // By extension (.svg or .png).
    static SpriteInfo ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
