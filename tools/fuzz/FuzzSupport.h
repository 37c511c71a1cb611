#pragma once
// What the fuzz targets share: a check that stops the run, and an assets folder of their own.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"

namespace fuzz {

// A broken promise of the code under test: stops the run with the input saved.
inline void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// A fresh assets folder for this process, made the resource root on first use.
inline const std::filesystem::path& AssetRoot() {
    static const std::filesystem::path root = [] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("acorn-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(dir);
        return dir;
    }();
    return root;
}

// Writes `text` as the asset `relative` and forgets what the resources had read.
inline void WriteAsset(const std::string& relative, std::string_view text) {
    const auto file = AssetRoot() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    engine::Resources::ClearCache();
}

}  // namespace fuzz
