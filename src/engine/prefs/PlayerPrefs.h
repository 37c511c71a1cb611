#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The game's key-value preference store: int, float and text values by key, kept between runs.
//
// - A key holds one value of one kind, the kind of its last set. A get of another kind (GetInt
//   on a key that holds a text, GetFloat on an int) returns the default given; HasKey is true
//   whatever the kind. Values are never converted between kinds.
// - Every set is written through at once (it survives a crash of the game); inside the engine's
//   frame (BeginFrame to EndFrame) the frames' sets are written together at the end of a frame
//   that flushes (SaveNow), or after a few seconds, so a crash leaves every value of that
//   commit and loses at most those seconds of sets no SaveNow asked for. Save() asks for a flush to
//   storage that completes in the background, since waiting for the disk would stall a frame; Saves
//   of many frames are merged into one flush a minute at most, while SaveNow() (a player action,
//   going to the background) flushes at this frame's end. Close() waits for the flushes. A failed
//   flush is logged and thrown by the next call (or Close).
// - Sets inside a PrefsTransaction scope are stored together or not at all.
// - Open() or UseMemory() must come first; any call without a store throws std::logic_error.
class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (or creates) dataDir/prefs.sqlite3, creating dataDir when missing, after closing the
    // store in use (as Close, failures included). Throws PrefsError naming the file when it is
    // not a readable store or is locked by another running copy.
    static void Open(const std::filesystem::path& dataDir);
    // A fresh, empty store in memory (tests).
    static void UseMemory();
    static void Use(std::unique_ptr<PrefsStore> store);
    // Closes the store, waiting for its flushes, so everything is durable; later calls throw
    // until the next Open. Throws PrefsError when the last flushes failed (the store is closed
    // all the same).
    static void Close();
    static bool IsOpen();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every key held, in key order, and the value of one whatever its kind.
    static std::vector<std::string> Keys();
    static std::optional<PrefValue> Get(std::string_view key);
    // A value held that Get cannot give (a blob, an integer beyond 32 bits), in a few words;
    // empty when there is none.
    static std::string DescribeOther(std::string_view key);
    // `to` becomes exactly what `from` holds, whatever its kind (a damaged value kept aside).
    static void CopyValue(std::string_view from, std::string_view to);
    // The whole store becomes `values` in one go: all of it or, when writing fails (PrefsError),
    // none of it.
    static void ReplaceAll(const std::vector<std::pair<std::string, PrefValue>>& values);
    // Asks for a flush and returns at once; the disk is the flusher's business.
    static void Save();
    // The same, without waiting for the merged flush of later frames.
    static void SaveNow();
    // The engine's frame; nothing when no store is open.
    static void BeginFrame();
    static void EndFrame(double now);
    // Blocks until the flushes asked for so far have run (tests); failures surface as above.
    static void WaitForFlush();
    // A PrefsTransaction scope is open.
    static bool InTransaction();

  private:
    friend class PrefsTransaction;
    static PrefsStore& Store();
    // Scope bookkeeping for PrefsTransaction: the outermost begins and ends the store's
    // transaction; an inner scope that ends without committing condemns the whole one.
    static void EnterTransaction();
    static void CommitTransaction();
    static void AbandonTransaction();
};

}  // namespace engine
