/*
 * Checks the mapping between JSON and plain structs in both directions, along with the number and
 * text conversions beneath it. Each struct lists its members in a static Fields table, which
 * JsonMap follows to read arrays, single objects and keyed maps and to write them back. Reading is
 * lenient about quoted numbers, unknown members and missing ones, but a value that does not fit
 * raises a JsonMapError that says where it stood. Writing follows the table's order, so its exact
 * text can be compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonMap.h"

namespace engine {
namespace {

struct Range {
    float x = 0;
    float y = 0;
    // Round trips are compared with this, so floats must come back exactly equal, not merely
    // close.
    bool operator==(const Range&) const = default;

    // The table is built on the first call and then shared, so handing out a reference is fine for
    // the life of the program.
    static const JsonFields<Range>& Fields() {
        static const auto fields = JsonFields<Range>().Add("x", &Range::x).Add("y", &Range::y);
        return fields;
    }
};

// One member of every kind the tables and saves use.
struct Item {
    int Group = 0;
    long long Price = 0;
    float Speed = 0;
    double Ratio = 0;
    std::string Name;
    bool unlocked = false;
    DateTime dueTime;
    std::vector<int> lockStatus;
    Range CDTime;
    bool operator==(const Item&) const = default;

    // The order of the Add calls sets the order of the written members. CDTime is a struct itself
    // and so passes its own table along.
    static const JsonFields<Item>& Fields() {
        static const auto fields = JsonFields<Item>()
                                       .Add("Group", &Item::Group)
                                       .Add("Price", &Item::Price)
                                       .Add("Speed", &Item::Speed)
                                       .Add("Ratio", &Item::Ratio)
                                       .Add("Name", &Item::Name)
                                       .Add("unlocked", &Item::unlocked)
                                       .Add("dueTime", &Item::dueTime)
                                       .Add("lockStatus", &Item::lockStatus)
                                       .Add("CDTime", &Item::CDTime, Range::Fields());
        return fields;
    }
};

constexpr const char* kDocument = "Datas/Item";

// Gives the message of the mapping error, or a text that no expected message equals. Exceptions of
// other types pass through and fail the test.
std::string ErrorOf(const std::string& text) {
    try {
        JsonMap::ReadArray<Item>(text, kDocument);
    } catch (const JsonMapError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(JsonMapTest, NumbersGivenAsStringsMapLikeNumbers) {
    const std::string plain = R"([{"Group": 200, "Price": 9000000000, "Speed": 1.5,
        "Ratio": -0.25, "Name": "ward", "unlocked": true, "lockStatus": [1, 0, 1],
        "CDTime": {"x": 2, "y": 5.5}}])";
    // Besides quotes, this covers spaces around a number, a capitalised "True" and a list that
    // mixes quoted and bare numbers. The price of 9000000000 does not fit in 32 bits, so it also
    // shows that the wide type is kept.
    const std::string quoted = R"([{"Group": "200", "Price": "9000000000", "Speed": "1.5",
        "Ratio": " -0.25 ", "Name": "ward", "unlocked": "True", "lockStatus": ["1", "0", 1],
        "CDTime": {"x": "2", "y": "5.5"}}])";
    const auto fromPlain = JsonMap::ReadArray<Item>(plain, kDocument);
    const auto fromQuoted = JsonMap::ReadArray<Item>(quoted, kDocument);
    ASSERT_EQ(fromPlain.size(), 1u);
    EXPECT_EQ(fromPlain, fromQuoted);
    // Two reads that both left the defaults would be equal as well, so the values are checked too.
    EXPECT_EQ(fromPlain[0].Group, 200);
    EXPECT_EQ(fromPlain[0].Price, 9000000000LL);
    EXPECT_EQ(fromPlain[0].CDTime, (Range{2.0f, 5.5f}));
}

TEST(JsonMapTest, NumbersGivenForTextsKeepTheirInvariantDecimalText) {
    // A bare number is written out afresh rather than copied, so 1e20 becomes "1e+20". A quoted
    // text stays as it is, comma included.
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {"200", "200"}, {"-3", "-3"},      {"1.5", "1.5"},
        {"0.1", "0.1"}, {"1e20", "1e+20"}, {"\"12,5\"", "12,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto items =
            JsonMap::ReadArray<Item>(std::string(R"([{"Name": )") + c.json + "}]", kDocument);
        EXPECT_EQ(items.at(0).Name, c.text);
    }
}

TEST(JsonMapTest, UnknownMembersAreIgnoredAndMissingOnesKeepTheDefault) {
    const auto items = JsonMap::ReadArray<Item>(
        R"([{"ID": 7, "Group": 3, "Extra": {"a": [1, 2]}}, {"Speed": null}])", kDocument);
    ASSERT_EQ(items.size(), 2u);
    Item expected;
    expected.Group = 3;
    EXPECT_EQ(items[0], expected);
    // A null counts as missing, so Speed keeps its default of 0.
    EXPECT_EQ(items[1], Item{});
}

TEST(JsonMapTest, BadValuesNameTheDocumentRecordAndMember) {
    // Records count from 0, so the fourth one is record 3. Members are given as a path, such as
    // lockStatus[1] or CDTime.y. A quoted "1.5" is a number but not a whole one, 3000000000 is
    // past the 32-bit limit of 2147483647, and 1e300 is past the largest float, about 3.4e38.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"([{}, {}, {}, {"Price": "abc"}])",
         R"(Datas/Item: record 3, member Price: "abc" is not a number)"},
        {R"([{"Group": "1.5"}])",
         R"(Datas/Item: record 0, member Group: "1.5" is not a whole number)"},
        {R"([{"Group": 3000000000}])",
         "Datas/Item: record 0, member Group: 3000000000 is out of range for a 32-bit whole "
         "number"},
        {R"([{"Speed": "fast"}])", R"(Datas/Item: record 0, member Speed: "fast" is not a number)"},
        {R"([{"Speed": 1e300}])",
         "Datas/Item: record 0, member Speed: 1e+300 is out of range for a single-precision "
         "number"},
        {R"([{"Name": [1]}])", "Datas/Item: record 0, member Name: [1] is not a text"},
        {R"([{"unlocked": "yes"}])",
         R"(Datas/Item: record 0, member unlocked: "yes" is not a boolean)"},
        {R"([{"lockStatus": [1, "x"]}])",
         R"(Datas/Item: record 0, member lockStatus[1]: "x" is not a number)"},
        {R"([{"lockStatus": 1}])", "Datas/Item: record 0, member lockStatus: 1 is not a list"},
        {R"([{"CDTime": {"y": "z"}}])",
         R"(Datas/Item: record 0, member CDTime.y: "z" is not a number)"},
        {R"([{"dueTime": "2024-01-01"}])",
         "Datas/Item: record 0, member dueTime: \"2024-01-01\" is not a date-time of the form "
         "MM/dd/yyyy HH:mm:ss"},
        {R"([{}, 5])", "Datas/Item: record 1: expected an object, found 5"},
        {R"({"Group": 1})", R"(Datas/Item: expected a JSON array of records, found {"Group":1})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

TEST(JsonMapTest, MalformedDocumentsNameTheDocument) {
    // The last text follows the JSON grammar, but its exponent is far beyond what a double can
    // hold. It must be reported in the same way as broken syntax.
    for (const char* text :
         {"", "[{", "[{\"Group\": 1,}]", "[1] x", "\xff", "[{\"Ratio\": 5.5E0000800000000000}]"}) {
        SCOPED_TRACE(text);
        const std::string message = ErrorOf(text);
        // A result of 0 means the message starts with this prefix; what follows is left open.
        EXPECT_EQ(message.rfind("Datas/Item: malformed JSON: ", 0), 0u) << message;
    }
}

TEST(JsonMapTest, WritesDeclaredMembersInOrder) {
    Item item;
    item.Price = 12;
    item.Speed = 0.1f;
    item.Name = "候诊区";
    item.dueTime = DateTime(2024, 3, 7, 14, 5, 9);
    item.lockStatus = {1, 0};
    item.CDTime = {2.5f, 5};
    // Members left at their defaults are written too. The float 0.1f comes out as 0.1 without the
    // extra digits of its double value, whole floats keep a ".0", and dates put the month first.
    const std::string expected =
        R"({"Group":0,"Price":12,"Speed":0.1,"Ratio":0.0,"Name":"候诊区","unlocked":false,)"
        R"("dueTime":"03/07/2024 14:05:09","lockStatus":[1,0],"CDTime":{"x":2.5,"y":5.0}})";
    EXPECT_EQ(JsonMap::WriteObject(item), expected);
    EXPECT_EQ(JsonMap::ReadObject<Item>(expected, "item"), item);
    // Input order does not matter; output follows the declaration.
    EXPECT_EQ(JsonMap::WriteObject(JsonMap::ReadObject<Item>(
                  R"({"CDTime":{"y":5,"x":2.5},"lockStatus":[1,0],"Name":"候诊区",)"
                  R"("dueTime":"03/07/2024 14:05:09","Speed":0.1,"Price":"12"})",
                  "item")),
              expected);
}

TEST(JsonMapTest, ObjectMapsKeepDocumentOrderBothWays) {
    // Sorted as texts the keys would run 100, 1000, 200, so this order shows that the document's
    // own is kept.
    const std::string text = R"({"200": {"Group": 200}, "100": {"Group": "100"}, "1000": {}})";
    const auto records = JsonMap::ReadObjectMap<Item>(text, "prefs Item");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].first, "200");
    EXPECT_EQ(records[1].first, "100");
    EXPECT_EQ(records[1].second.Group, 100);
    EXPECT_EQ(records[2].first, "1000");

    const std::string written = JsonMap::WriteObjectMap(records);
    // Position 1 is right after the opening brace, so "200" is still the first record.
    EXPECT_EQ(written.find(R"("200":{"Group":200,)"), 1u) << written;
    EXPECT_EQ(JsonMap::ReadObjectMap<Item>(written, "prefs Item"), records);

    // A std::map hands over its keys sorted, so "a" is written first although "b" is listed first
    // here.
    std::map<std::string, Range> sorted = {{"b", {1, 2}}, {"a", {3, 4}}};
    EXPECT_EQ(JsonMap::WriteObjectMap(sorted), R"({"a":{"x":3.0,"y":4.0},"b":{"x":1.0,"y":2.0}})");

    try {
        // In a keyed map the error names the record by its key in quotes instead of by a position.
        JsonMap::ReadObjectMap<Item>(R"({"200": {"lockStatus": [0, 2.5]}})", "prefs Item");
        ADD_FAILURE() << "read";
    } catch (const JsonMapError& e) {
        EXPECT_STREQ(
            e.what(),
            R"(prefs Item: record "200", member lockStatus[1]: 2.5 is not a whole number)");
        EXPECT_EQ(e.Member(), "lockStatus[1]");
    }
}

// A kept writer must give exactly the text of a full write after any change: a record that
// moved, one added, one gone, keys reordered, keys that need escaping or are not UTF-8.
TEST(JsonMapTest, AKeptObjectMapWriterWritesWhatAFullWriteWrites) {
    using Records = std::vector<std::pair<std::string, Range>>;
    // From one step to the next: three records appear, one value changes, a record is added, the
    // middle one goes, the last moves to the front, awkward keys replace them all, and the list
    // shrinks to one and then none.
    const Records steps[] = {
        {},
        {{"0", {1, 2}}, {"1", {3, 4}}, {"2", {5, 6}}},
        {{"0", {1, 2}}, {"1", {3, 4.5f}}, {"2", {5, 6}}},
        {{"0", {1, 2}}, {"1", {3, 4.5f}}, {"2", {5, 6}}, {"3", {0, 0}}},
        {{"0", {1, 2}}, {"2", {5, 6}}, {"3", {0, 0}}},
        {{"3", {0, 0}}, {"0", {1, 2}}, {"2", {5, 6}}},
        {{"a\"b\\c", {1e-7f, -0.0f}}, {"\xff\xfe", {7, 8}}, {"橡子", {9, 10}}},
        {{"0", {1, 2}}},
        {},
    };
    // One writer serves all the steps, so each starts from what the step before left in it. A
    // fresh one per step would test no reuse.
    ObjectMapWriter<Range> writer;
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(JsonMap::WriteObjectMap(steps[i], writer), JsonMap::WriteObjectMap(steps[i]))
            << "step " << i;
    }
}

TEST(JsonMapTest, ArraysRoundTrip) {
    std::vector<Item> items(2);
    items[0].Group = 100;
    items[1].Name = "x";
    // A third has no exact decimal form, so it comes back equal only if enough digits are written.
    items[1].Ratio = 1.0 / 3.0;
    EXPECT_EQ(JsonMap::ReadArray<Item>(JsonMap::WriteArray(items), kDocument), items);
}

TEST(JsonConvertTest, DecimalTextsWithoutLocale) {
    // Outer spaces are allowed and the lowest 64-bit value still fits. Two lines down,
    // 9223372036854775808 is one past the highest and gives no value instead of wrapping round.
    EXPECT_EQ(JsonConvert::ParseInt64(" -9223372036854775808 "), INT64_MIN);
    EXPECT_EQ(JsonConvert::ParseInt64("+42"), 42);
    EXPECT_FALSE(JsonConvert::ParseInt64("9223372036854775808").has_value());
    EXPECT_FALSE(JsonConvert::ParseInt64("1 000").has_value());
    EXPECT_FALSE(JsonConvert::ParseInt64("+-1").has_value());
    EXPECT_FALSE(JsonConvert::ParseInt64("").has_value());
    // One past the highest 32-bit value, so the narrower parser has to check its own range.
    EXPECT_FALSE(JsonConvert::ParseInt("2147483648").has_value());
    EXPECT_EQ(JsonConvert::ParseDouble("1.5e3"), 1500.0);
    EXPECT_FALSE(JsonConvert::ParseDouble("1,5").has_value());
    EXPECT_FALSE(JsonConvert::ParseDouble("nan").has_value());
    // Widened to double, 2.9f would print as about 2.9000000954, so the text must be chosen at
    // float precision.
    EXPECT_EQ(JsonConvert::FloatText(2.9f), "2.9");
    EXPECT_EQ(JsonConvert::DoubleText(0.1), "0.1");
}

}  // namespace
}  // namespace engine
