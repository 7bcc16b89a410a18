/*
 * Tests turning plain structs into JSON text and back. A struct lists its fields once, in a Fields
 * template or through TESSERA_FIELDS, and that one list serves both writing and reading. Reading
 * works over the values already in the struct: absent keys leave them alone, and values of a wrong
 * type become warnings with the field's path in a JsonReadReport. Text that does not parse, or
 * whose top level is not an object, is an error and changes nothing. The structs below compare
 * with a defaulted equality where whole records are checked.
 */
#include "engine/util/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Spells out the visitor by hand: v is called with a key and a reference to the member, so the
// same function can write the member or fill it.
struct MetaDto {
    std::string updatedAtUtc;
    bool runInProgress = false;
    int runCount = 0;

    template <class V>
    void Fields(V& v) {
        v("updatedAtUtc", updatedAtUtc);
        v("runInProgress", runInProgress);
        v("runCount", runCount);
    }
};

// Stored as its number, not its name: Ice is written as 2, and the string "Fire" is refused on
// reading.
enum class Element : uint8_t { None, Fire, Ice };

struct StageDto {
    int64_t seed = 0;
    Element element = Element::None;
    bool operator==(const StageDto&) const = default;
    // Lists the members and uses their names as keys, in this order.
    TESSERA_FIELDS(seed, element)
};

// Holds records inside a vector, and is itself a field of the next struct, which gives the tests
// paths such as progress.stages[2].seed.
struct ProgressDto {
    std::vector<StageDto> stages;
    std::map<std::string, int> kills;
    bool operator==(const ProgressDto&) const = default;
    TESSERA_FIELDS(stages, kills)
};

// Every supported field type, with keys that differ from the member names.
struct EverythingDto {
    bool flag = false;
    int8_t tiny = 0;
    uint8_t small = 0;
    int32_t count = 0;
    uint32_t mask = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    float speed = 0;
    double precise = 0;
    std::string name;
    Element element = Element::None;
    std::vector<int> rolls;
    std::vector<std::string> tags;
    std::optional<int> bestTime;
    // Starts with a value so that the tests can tell an absent key, which keeps it, from an
    // explicit null, which clears it.
    std::optional<std::string> nickname = "keep me";
    std::map<std::string, float> weights;
    ProgressDto progress;
    // Free-form JSON, carried through without a fixed shape.
    Json extra;

    bool operator==(const EverythingDto&) const = default;

    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order of keys in the output and of warnings on reading,
        // so moving a line changes expected results below.
        v("flag", flag);
        v("tiny", tiny);
        v("small", small);
        v("count", count);
        v("mask", mask);
        v("big", big);
        v("huge", huge);
        v("speed", speed);
        v("precise", precise);
        v("name", name);
        v("element", element);
        v("rolls", rolls);
        v("tags", tags);
        v("best_time", bestTime);
        v("nickname", nickname);
        v("weights", weights);
        v("progress", progress);
        v("extra", extra);
    }
};

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderInBothForms) {
    MetaDto meta{"2024-05-01T10:00:00Z", true, 3};
    EXPECT_EQ(WriteCompact(meta),
              R"({"updatedAtUtc":"2024-05-01T10:00:00Z","runInProgress":true,"runCount":3})");
    // The indented form uses four spaces per level and ends at the closing brace, with no newline
    // after it.
    EXPECT_EQ(WriteIndented(meta),
              "{\n"
              "    \"updatedAtUtc\": \"2024-05-01T10:00:00Z\",\n"
              "    \"runInProgress\": true,\n"
              "    \"runCount\": 3\n"
              "}");

    ProgressDto progress{{{7, Element::Ice}}, {{"slime", 2}}};
    EXPECT_EQ(WriteCompact(progress), R"({"stages":[{"seed":7,"element":2}],"kills":{"slime":2}})");
}

TEST(JsonRecordTest, EveryFieldTypeRoundTrips) {
    EverythingDto written;
    written.flag = true;
    // The integers here sit at the edges of their types, where a narrower or signed step in
    // between would change them.
    written.tiny = -128;
    written.small = 255;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    written.count = -2147483647 - 1;
    written.mask = 0xFFFFFFFFu;
    written.big = std::numeric_limits<int64_t>::min();
    written.huge = std::numeric_limits<uint64_t>::max();
    written.speed = 0.1f;
    written.precise = 0.1;
    // Covers bytes outside ASCII and quotes that need escaping.
    written.name = "Dr\xC3\xA1gon \"quoted\"";
    written.element = Element::Fire;
    written.rolls = {3, 1, 4};
    written.tags = {"a", ""};
    written.bestTime = 95;
    // Differs from the default "keep me", so the round trip holds only if the null is written out
    // and applied.
    written.nickname = std::nullopt;
    written.weights = {{"common", 0.75f}, {"rare", 0.05f}};
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Passing through a
    // double would turn it into 9007199254740992.
    written.progress.stages = {{9007199254740993, Element::Ice}, {-1, Element::None}};
    written.progress.kills = {{"bat", 1}};
    written.extra = Json::parse(R"({"free":[1,"form"]})");

    for (const std::string& text : {WriteCompact(written), WriteIndented(written)}) {
        // A fresh record for each form, so nothing is left over from the earlier read.
        EverythingDto read;
        Result<JsonReadReport> report = ReadRecord(text, read);
        ASSERT_TRUE(report.ok()) << report.error().message;
        EXPECT_TRUE(report.value().Clean()) << report.value().warnings.front();
        EXPECT_EQ(read, written) << text;
    }
    std::string compact = WriteCompact(written);
    // Equality alone would not show how values look in the text. The 64-bit numbers must appear
    // with all their digits, the empty optional as null and the enum as a number.
    EXPECT_NE(compact.find(R"("big":-9223372036854775808)"), std::string::npos) << compact;
    EXPECT_NE(compact.find(R"("huge":18446744073709551615)"), std::string::npos) << compact;
    EXPECT_NE(compact.find(R"("nickname":null)"), std::string::npos) << compact;
    EXPECT_NE(compact.find(R"("element":1)"), std::string::npos) << compact;
}

TEST(JsonRecordTest, PresentKeysApplyOverCurrentValuesAndUnknownKeysAreIgnored) {
    // Starts from values other than the defaults, to show that reading updates the struct instead
    // of resetting it.
    MetaDto meta{"default time", false, 7};
    Result<JsonReadReport> report =
        ReadRecord(R"({"runCount": 12, "addedInALaterVersion": {"x": 1}})", meta);
    ASSERT_TRUE(report.ok());
    EXPECT_TRUE(report.value().Clean());
    EXPECT_EQ(meta.updatedAtUtc, "default time");
    EXPECT_FALSE(meta.runInProgress);
    EXPECT_EQ(meta.runCount, 12);

    EverythingDto record;
    // The nested object names only kills. Absent keys inside it follow the same rule as at the top
    // level.
    ASSERT_TRUE(ReadRecord(R"({"best_time": 5, "progress": {"kills": {"bat": 2}}})", record));
    EXPECT_EQ(record.bestTime, 5);
    EXPECT_EQ(record.nickname, "keep me") << "an absent optional keeps its value";
    EXPECT_EQ(record.progress.kills.at("bat"), 2);
    // Reads into the same record again: the 5 set above is cleared by the null.
    ASSERT_TRUE(ReadRecord(R"({"best_time": null})", record));
    EXPECT_EQ(record.bestTime, std::nullopt);
}

TEST(JsonRecordTest, WrongTypedValuesKeepTheCurrentValueAndNameTheFieldPath) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // Each document holds one bad value. The ranges are probed just past their ends where it
    // matters, such as -129 for int8_t and 2147483648 for int32_t. Paths use the JSON key, so the
    // last case says best_time, not bestTime.
    const Case cases[] = {
        {R"({"count": "5"})", "count: expected integer, got string"},
        {R"({"flag": 1})", "flag: expected boolean, got integer"},
        {R"({"name": null})", "name: expected string, got null"},
        {R"({"speed": "fast"})", "speed: expected number, got string"},
        {R"({"count": 2.5})", "count: expected integer, got 2.5"},
        {R"({"small": 300})", "small: 300 is out of range [0, 255]"},
        {R"({"tiny": -129})", "tiny: -129 is out of range [-128, 127]"},
        {R"({"count": 2147483648})", "count: 2147483648 is out of range [-2147483648, 2147483647]"},
        {R"({"mask": -1})", "mask: -1 is out of range [0, 4294967295]"},
        {R"({"speed": 1e300})", "speed: 1e+300 is out of range for a float"},
        {R"({"rolls": {"a": 1}})", "rolls: expected array, got object"},
        {R"({"weights": [1]})", "weights: expected object, got array"},
        {R"({"progress": 3})", "progress: expected object, got integer"},
        {R"({"element": "Fire"})", "element: expected integer, got string"},
        {R"({"best_time": "soon"})", "best_time: expected integer, got string"},
    };
    for (const Case& c : cases) {
        EverythingDto record;
        // The fields under test get values that differ from their defaults. If a bad value reset a
        // field instead of leaving it, the comparison with before would show it.
        record.count = 41;
        record.flag = true;
        record.name = "kept";
        record.speed = 2.5f;
        record.small = 9;
        record.tiny = 8;
        record.mask = 7;
        record.rolls = {1, 2};
        record.weights = {{"w", 1.0f}};
        record.progress.kills = {{"bat", 3}};
        record.element = Element::Ice;
        record.bestTime = 60;
        const EverythingDto before = record;

        Result<JsonReadReport> report = ReadRecord(c.json, record);
        ASSERT_TRUE(report.ok()) << c.json;
        // Comparing the whole list also rules out a second warning for the same value.
        EXPECT_EQ(report.value().warnings, std::vector<std::string>{c.warning}) << c.json;
        EXPECT_EQ(record, before) << c.json;
    }
}

TEST(JsonRecordTest, WarningsInsideNestedRecordsVectorsAndMapsCarryTheirPath) {
    EverythingDto record;
    Result<JsonReadReport> report = ReadRecord(R"({
        "progress": {
            "stages": [{"seed": 1}, {"seed": 2, "element": 1}, {"seed": "x"}, 4],
            "kills": {"bat": 2, "rat": false}
        },
        "rolls": [1, "two", 3]
    })",
                                               record);
    ASSERT_TRUE(report.ok());
    // Field declaration order, then document order.
    const std::vector<std::string> expected = {
        "rolls[1]: expected integer, got string",
        "progress.stages[2].seed: expected integer, got string",
        "progress.stages[3]: expected object, got integer",
        "progress.kills.rat: expected integer, got boolean",
    };
    EXPECT_EQ(report.value().warnings, expected);
    // Bad elements keep their index with their type's defaults.
    EXPECT_EQ(record.progress.stages,
              (std::vector<StageDto>{{1, Element::None}, {2, Element::Fire}, {}, {}}));
    // A bad map value keeps its key as well, with 0 as the default of int.
    EXPECT_EQ(record.progress.kills, (std::map<std::string, int>{{"bat", 2}, {"rat", 0}}));
    EXPECT_EQ(record.rolls, (std::vector<int>{1, 0, 3}));
}

TEST(JsonRecordTest, IntegerFieldsAcceptWholeFloats) {
    EverythingDto record;
    // 1e19 is above the int64_t maximum of about 9.22e18 but fits uint64_t, so the conversion has
    // to go by the field's own type.
    Result<JsonReadReport> report =
        ReadRecord(R"({"count": 3.0, "huge": 1e19, "big": -2e18, "small": 255.0})", record);
    ASSERT_TRUE(report.ok());
    EXPECT_TRUE(report.value().Clean());
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(record.huge, 10000000000000000000ull);
    EXPECT_EQ(record.big, -2000000000000000000ll);
    EXPECT_EQ(record.small, 255);
}

TEST(JsonRecordTest, MalformedOrNonObjectDocumentsAreErrorsAndTouchNothing) {
    MetaDto meta{"unchanged", true, 4};
    // The fourth text begins with a valid runCount of 1. The value must still be 4 afterwards, so
    // nothing may be applied before the whole text has parsed.
    for (const char* text :
         {"", "{", R"({"runCount": })", "{\"runCount\": 1,\n  oops}", "[1, 2]", "\"text\""}) {
        Result<JsonReadReport> report = ReadRecord(text, meta);
        EXPECT_FALSE(report.ok()) << text;
        EXPECT_FALSE(report.error().message.empty());
        EXPECT_EQ(meta.runCount, 4);
        EXPECT_EQ(meta.updatedAtUtc, "unchanged");
    }
    Result<Json> parsed = ParseJson("{\"runCount\": 1,\n  oops}");
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().message.find("line 2, column 3"), std::string::npos)
        << parsed.error().message;
    // The JSON library's own exception prefix must not reach the message.
    EXPECT_EQ(parsed.error().message.find("[json.exception"), std::string::npos);

    JsonReadReport report;
    // With a value that is already parsed, the wrong top-level type is a warning in the report
    // rather than an error. "(top level)" stands where a field path would be.
    ApplyJson(meta, Json::array(), report);
    EXPECT_EQ(report.warnings, std::vector<std::string>{"(top level): expected object, got array"});
}

struct FloatDto {
    float value = 0;
    TESSERA_FIELDS(value)
};

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The text has just enough digits to give the same float back: one third needs 0.33333334,
    // while 0.1f must not grow into the longer digits of its double value. Whole numbers keep
    // ".0", which marks them as floats.
    for (Case c :
         {Case{0.1f, R"({"value":0.1})"}, Case{3.0f, R"({"value":3.0})"},
          Case{-0.75f, R"({"value":-0.75})"}, Case{1.0f / 3.0f, R"({"value":0.33333334})"},
          Case{16777216.0f, R"({"value":16777216.0})"}, Case{1e-7f, R"({"value":1e-07})"}}) {
        EXPECT_EQ(WriteCompact(FloatDto{c.value}), c.text);
    }
    // Covers the largest, the smallest normal and the smallest denormal float, and negative zero.
    for (float value :
         {0.1f, 1.0f / 3.0f, 123456.79f, std::numeric_limits<float>::max(),
          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), -0.0f}) {
        // Starts at 42, a value not in the list, so a read that changed nothing would be caught.
        FloatDto read{42.0f};
        ASSERT_TRUE(ReadRecord(WriteCompact(FloatDto{value}), read));
        // Compares bits, because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&read.value, &value, sizeof(float)), 0) << value;
    }
}

}  // namespace
}  // namespace engine
