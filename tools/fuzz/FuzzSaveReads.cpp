// libFuzzer target: arbitrary bytes as one saved value, read by every typed save read. The
// first byte chooses what is stored (nothing, an int, a float or a text), the rest is the
// value. A read gives the value or the default, never throws, and when it reports the value
// the store holds exactly the original under the backup key and the message stays short.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonMap.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/save/AdornBean.h"
#include "game/save/CustomerBean.h"
#include "game/save/DailyTaskBean.h"
#include "game/save/EmployeeBean.h"
#include "game/save/IllnessBean.h"
#include "game/save/MainTaskBean.h"
#include "game/save/SaveReader.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefValue;

constexpr const char* kKey = "PlayerSilver";

using fuzz::Check;

std::optional<PrefValue> Decode(std::string_view input) {
    if (input.empty()) {
        return std::nullopt;
    }
    const std::string_view rest = input.substr(1);
    switch (static_cast<unsigned char>(input[0]) % 4) {
        case 0:
            return std::nullopt;
        case 1: {
            int value = 0;
            std::memcpy(&value, rest.data(), std::min(rest.size(), sizeof value));
            return value;
        }
        case 2: {
            float value = 0;
            std::memcpy(&value, rest.data(), std::min(rest.size(), sizeof value));
            return value;
        }
        default:
            return std::string(rest);
    }
}

void Store(const std::optional<PrefValue>& value) {
    PlayerPrefs::UseMemory();
    if (!value) {
        return;
    }
    if (const int* i = std::get_if<int>(&*value)) {
        PlayerPrefs::SetInt(kKey, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
        PlayerPrefs::SetFloat(kKey, *f);
    } else {
        PlayerPrefs::SetString(kKey, std::get<std::string>(*value));
    }
}

bool Same(const std::optional<PrefValue>& a, const std::optional<PrefValue>& b) {
    if (a && b && std::holds_alternative<float>(*a) && std::holds_alternative<float>(*b)) {
        return std::memcmp(&std::get<float>(*a), &std::get<float>(*b), sizeof(float)) == 0;
    }
    return a == b;
}

template <class Record>
std::function<void()> MapRead() {
    return [] {
        SaveReader::ReadWith(kKey, [](const std::string& text) {
            engine::JsonMap::WriteObjectMap(engine::JsonMap::ReadObjectMap<Record>(text, kKey));
        });
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        engine::Clock::SetFixed(engine::DateTime(2024, 3, 7, 14, 5, 9));
        engine::Log::SetSink([](engine::Log::Level, std::string_view line) {
            Check(line.size() < 1000);  // a message never holds a whole value
        });
        return true;
    }();
    (void)once;
    const std::optional<PrefValue> value =
        Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::function<void()> reads[] = {
        [] { Check(SaveReader::ReadInt64(kKey, 7, 0) >= 0); },
        [] {
            const int read = SaveReader::ReadInt(kKey, 3, 0);
            Check(read >= 0);
            // An unreadable int is replaced, so the next read takes it without a report.
            Check(SaveReader::ReadInt(kKey, 3, 0) == read);
        },
        [] { SaveReader::ReadLocalDate(kKey, "00:00:00"); },
        [] { SaveReader::ReadInvariantDate(kKey, engine::DateTime::MinValue()); },
        MapRead<AdornBean>(),
        MapRead<IllnessBean>(),
        MapRead<EmployeeBean>(),
        MapRead<CustomerBean>(),
        MapRead<DailyTaskBean>(),
        MapRead<MainTaskBean>(),
    };
    for (const auto& read : reads) {
        Store(value);
        read();
        const std::string backup = SaveReader::BackupKey(kKey);
        if (PlayerPrefs::HasKey(backup)) {
            Check(Same(PlayerPrefs::Get(backup), value));
        }
    }
    return 0;
}
