#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value: each key holds an int, a float or a text, whichever was set last.
using PrefValue = std::variant<int, float, std::string>;

// Where PlayerPrefs keeps its values. Every set is applied at once; Save() asks for the sets so far
// to be made durable, which a store may finish in the background. Implementations throw
// PrefsError when the backing storage fails.
//
// Between BeginFrame and EndFrame (the engine's frame) a store may gather the sets of frames and
// commit them together at a later EndFrame (a few seconds at most): a crash then leaves every
// value of the last commit. Save() in a frame may wait for a later frame end (a minute at most);
// SaveNow() is committed and made durable at this frame's end.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // The value under `key`; nothing when absent or when what is stored is not one of the three
    // kinds (a damaged row reads as absent rather than failing the whole save).
    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key held, in key order.
    virtual std::vector<std::string> Keys() const = 0;
    // What `key` holds when it is there but Get gives nothing (a blob, an integer beyond 32
    // bits), said in a few words for a report; empty otherwise.
    virtual std::string DescribeOther(std::string_view key) const {
        (void)key;
        return {};
    }
    // Stores under `to` exactly what `from` holds, kind and bytes, whatever it is; removes `to`
    // when `from` holds nothing.
    virtual void CopyValue(std::string_view from, std::string_view to) {
        const auto value = Get(from);
        if (!value) {
            DeleteKey(to);
        } else if (const int* i = std::get_if<int>(&*value)) {
            SetInt(to, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            SetFloat(to, *f);
        } else {
            SetString(to, std::get<std::string>(*value));
        }
    }
    // The sets between Begin and Commit are stored together, or after Rollback (or a crash) not
    // at all; reads in between see them. Not nested: PlayerPrefs joins nested scopes into one.
    // Outside a transaction every set commits at once.
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
    virtual void Save() = 0;
    virtual void SaveNow() { Save(); }
    virtual void BeginFrame() {}
    // `now`: seconds of the frame clock, which paces the durable flushes Save() asked for.
    virtual void EndFrame(double /*now*/) {}
    // Blocks until the flushes asked for so far have run. A failure among them is thrown by the
    // next call, as always, not by this one.
    virtual void WaitForFlush() {}
    // Ends the store, waiting for its flushes and making everything durable. Throws PrefsError
    // on a failure, found now or by an earlier flush; the store is closed either way.
    virtual void Close() {}
};

}  // namespace engine
