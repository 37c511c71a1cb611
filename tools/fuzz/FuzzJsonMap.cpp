// libFuzzer target: arbitrary bytes as a table document and as a saved record map. A bad
// document must end in JsonMapError, never a crash or a leak; a document that reads must write
// back to a text that reads again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonMap.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

struct Window {
    float x = 0;
    float y = 0;

    static const engine::JsonFields<Window>& Fields() {
        static const auto fields =
            engine::JsonFields<Window>().Add("x", &Window::x).Add("y", &Window::y);
        return fields;
    }
};

struct Record {
    int Group = 0;
    long long Output = 0;
    float SkillVal1 = 0;
    double Ratio = 0;
    std::string Name;
    bool unlocked = false;
    engine::DateTime workDueTime;
    std::vector<int> lockStatus;
    std::vector<float> values;
    std::vector<std::string> tags;
    Window CDTime;

    static const engine::JsonFields<Record>& Fields() {
        static const auto fields = engine::JsonFields<Record>()
                                       .Add("Group", &Record::Group)
                                       .Add("Output", &Record::Output)
                                       .Add("SkillVal1", &Record::SkillVal1)
                                       .Add("Ratio", &Record::Ratio)
                                       .Add("Name", &Record::Name)
                                       .Add("unlocked", &Record::unlocked)
                                       .Add("workDueTime", &Record::workDueTime)
                                       .Add("lockStatus", &Record::lockStatus)
                                       .Add("values", &Record::values)
                                       .Add("tags", &Record::tags)
                                       .Add("CDTime", &Record::CDTime, Window::Fields());
        return fields;
    }
};

using fuzz::Check;

template <class Read, class Write>
void RoundTrip(std::string_view text, Read read, Write write) {
    std::string written;
    try {
        written = write(read(text));
    } catch (const engine::JsonMapError&) {
        return;
    }
    // What we wrote must read again and write the same text.
    Check(write(read(written)) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip(
        text, [](std::string_view t) { return engine::JsonMap::ReadArray<Record>(t, "fuzz"); },
        [](const std::vector<Record>& r) { return engine::JsonMap::WriteArray(r); });
    RoundTrip(
        text, [](std::string_view t) { return engine::JsonMap::ReadObjectMap<Record>(t, "fuzz"); },
        [](const std::vector<std::pair<std::string, Record>>& r) {
            return engine::JsonMap::WriteObjectMap(r);
        });
    return 0;
}
