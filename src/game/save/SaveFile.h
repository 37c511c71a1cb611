#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsStore.h"

// A save file that cannot be read back: its message names the file and what is wrong with it.
class SaveFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole progress as one JSON file the player can keep or move to another device:
//
//   {"format": "acorn-clinic-save", "version": 1, "game": "0.1.0",
//    "exported": "2024-03-07 10:00:00",
//    "values": {"PlayerSilver": {"int": 200}, "Adorn": {"text": "[…]"}, …},
//    "checksum": "<16 hex digits over the values>"}
//
// Reading checks the whole file before anything is touched; importing then replaces every key
// of the preference store in one go.
class SaveFile {
  public:
    static constexpr const char* kFormat = "acorn-clinic-save";
    static constexpr int kVersion = 1;
    // Larger files are not saves of this game.
    static constexpr uintmax_t kMaxBytes = 16u * 1024u * 1024u;

    // The text of a save file of every key in the preference store.
    static std::string Export(const std::string& exportedAt);
    // Writes it to `file` (through a temporary file and a rename, so a failed write leaves
    // what was there). Throws SaveFileError naming the file.
    static void ExportTo(const std::filesystem::path& file);

    // Every key and value of a save file's text, checked completely. Throws SaveFileError
    // naming `where` and the fault: not JSON, another program's file, a newer version, a
    // checksum that does not match, a value of no known kind.
    static std::vector<std::pair<std::string, engine::PrefValue>> Parse(const std::string& text,
                                                                        const std::string& where);
    static std::vector<std::pair<std::string, engine::PrefValue>> Read(
        const std::filesystem::path& file);
    // Read, then the preference store becomes the file's content and is flushed. Nothing is
    // changed when the file is refused.
    static void ImportFrom(const std::filesystem::path& file);

    // "acorn-clinic-save-2024-03-07.json" for the device clock's date.
    static std::string FileName();
    // Where the settings screen saves and looks for save files: `folderOverride` when set, else
    // the user's documents folder, else downloads, else the home folder.
    static std::filesystem::path Folder();
    static inline std::filesystem::path folderOverride;
    // The newest save file in Folder(), by name; none when there is none.
    static std::optional<std::filesystem::path> Newest();
};
