/*
 * Tries candidate folders from the most explicit to the least and returns the first that fits, or
 * an empty path. The overload taking a path gathers the process's facts into a Search and passes
 * it to the other, whose answer depends only on that Search and the disk.
 */
#include "frontend/AssetFolder.h"

#include <cstdlib>

namespace frontend {

namespace fs = std::filesystem;

bool AssetFolder::Holds(const fs::path& folder) {
    // With an error code, a missing or unreadable folder counts as false instead of throwing.
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder / "Scenes", ec);
}

fs::path AssetFolder::Find(const Search& search) {
    if (!search.environment.empty())
        return search.environment;
    if (!search.executable.empty()) {
        const fs::path bin = search.executable.parent_path();
        // Folds the ".." away: /opt/bin gives /opt/share/acorn-clinic.
        if (const fs::path installed = (bin / kInstalledPath).lexically_normal(); Holds(installed))
            return installed;
        // A root folder is its own parent, so the walk tests it once and must then stop by itself.
        for (fs::path dir = bin; !dir.empty(); dir = dir.parent_path()) {
            if (Holds(dir / "assets"))
                return dir / "assets";
            if (dir == dir.root_path())
                break;
        }
    }
    if (Holds(search.builtFrom))
        return search.builtFrom;
    return {};
}

fs::path AssetFolder::Find(const fs::path& builtFrom) {
    Search search;
    if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr)
        search.environment = env;
    std::error_code ec;
    // If this fails the path is empty, and Find skips the candidates based on the binary.
    search.executable = fs::canonical("/proc/self/exe", ec);
    search.builtFrom = builtFrom;
    return Find(search);
}

}  // namespace frontend
