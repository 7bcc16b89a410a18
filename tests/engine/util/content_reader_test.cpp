/*
 * Checks the text that loading problems turn into, from single quoted values up to whole error
 * lines. Small tables of cases drive the tests: a record is parsed, handed to a ContentReader with
 * a file name and a path, and the lines gathered in its ContentReport are compared. The last test
 * feeds oversized strings through the reader and the sprite look and tile map parsers, and checks
 * that their messages stay short.
 */
#include "engine/util/content_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/sprite_looks.h"
#include "engine/tilemap/tile_map_asset.h"
#include "engine/util/log.h"

namespace engine {
namespace {

TEST(ExcerptTest, CutsLongTextOnACharacterAndHidesControlBytes) {
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string excerpt;
    };
    // The control-byte literal is split in two because a hex escape takes all the hex digits that
    // follow it, so "\x01c" would be one escape instead of the byte 1 and a letter c.
    const Case cases[] = {
        {"Item_Gld", 64, "Item_Gld"},
        {std::string(100, 'x'), 4, "xxxx... (100 bytes)"},
        {"a\nb\x01"
         "c",
         64, "a?b?c"},
        // "문" is three bytes: a cut inside it keeps the whole character out.
        {"ab\xEB\xAC\xB8", 4, "ab... (5 bytes)"},
        {"", 64, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Excerpt(c.text, c.maxBytes), c.excerpt) << c.text;
    EXPECT_EQ(Quoted("Gold"), "'Gold'");
}

TEST(ContentReaderTest, EveryProblemIsOneLineNamingFilePathAndField) {
    struct Case {
        const char* record;
        std::function<void(ContentReader&)> read;
        const char* line;
    };
    // The reader is told the record sits at items[3], so lines start with the file and that path.
    // A "name" string in the record is added in quotes, as in the first case; records without one
    // go straight on to the field.
    const Case cases[] = {
        {R"({"name": "Gold", "count": "two"})",
         [](ContentReader& r) {
             int count = 0;
             r.Read("count", count);
         },
         "items.json: items[3] 'Gold': count: expected integer, got string"},
        {R"({"count": 12})",
         [](ContentReader& r) {
             int count = 0;
             r.ReadInRange("count", count, 0, 9);
         },
         "items.json: items[3]: count: is 12, expected 0 to 9"},
        {R"({"chance": 1.5})",
         [](ContentReader& r) {
             float chance = 0;
             r.ReadInRange("chance", chance, 0.0, 1.0);
         },
         "items.json: items[3]: chance: is 1.5, expected 0 to 1"},
        {R"({})",
         [](ContentReader& r) {
             std::string id;
             r.Read("id", id, ContentReader::Required);
         },
         "items.json: items[3]: id: missing (required)"},
        {R"({"kind": "Bless"})",
         [](ContentReader& r) {
             int kind = 0;
             // The callback maps a name to a value; returning nullopt is what makes the reader
             // report the name as unknown.
             r.ReadNamed("kind", kind, "item kind", [](std::string_view name) {
                 return name == "Item" ? std::optional<int>(1) : std::nullopt;
             });
         },
         "items.json: items[3]: kind: unknown item kind 'Bless'"},
        {R"({"cuont": 1})", [](ContentReader& r) { r.RejectUnreadFields(); },
         "items.json: items[3]: cuont: unknown field"},
        {"[1]", [](ContentReader&) {}, "items.json: items[3]: expected an object, got array"},
    };
    for (const Case& c : cases) {
        ContentReport report;
        report.logLines = false;
        Json record = Json::parse(c.record);
        // Construction alone reports a record that is not an object, which is why the "[1]" case
        // has an empty callback.
        ContentReader reader(record, "items.json", "items[3]", report);
        c.read(reader);
        EXPECT_TRUE(reader.failed()) << c.line;
        // Stops here on a wrong count, since the next check indexes errors[0].
        ASSERT_EQ(report.errors.size(), 1u) << c.line;
        EXPECT_EQ(report.errors[0], c.line);
    }
}

// A file may hold megabytes in one string; no loader quotes more than an excerpt of it.
TEST(ContentReaderTest, AValueQuotedFromAFileIsCutToAnExcerpt) {
    LogCapture log(LogCapture::Silent);
    const std::string huge(100000, 'x');
    struct Case {
        const char* name;
        std::function<std::string()> message;
    };
    const Case cases[] = {
        {"a record's name and an unknown key",
         [&] {
             ContentReport report;
             report.logLines = false;
             // Puts two oversized strings in one record, its name and an unread key, so the
             // warning has to shorten both.
             Json record = {{"name", huge}, {huge, 1}};
             ContentReader reader(record, "items.json", "items[0]", report);
             reader.WarnUnreadFields();
             return report.warnings.at(0);
         }},
        {"a sprite look's value",
         [&] {
             auto table = SpriteLooks::Parse(
                 R"({"looks": {"A": {"shape": ")" + huge + R"(", "fill": "#ffffff"}}})", "l.json");
             return table ? std::string() : table.error().message;
         }},
        {"a sprite look's name",
         [&] {
             auto table = SpriteLooks::Parse(R"({"looks": {")" + huge + R"(*x": {}}})", "l.json");
             return table ? std::string() : table.error().message;
         }},
        {"a map's type",
         [&] {
             auto map = TileMapAsset::Parse(R"({"type": ")" + huge + R"("})", "room.tmj");
             return map ? std::string() : map.error().message;
         }},
    };
    for (const Case& c : cases) {
        std::string message = c.message();
        // "bytes)" ends the mark an excerpt leaves when it cuts, as in "xxxx... (100 bytes)". The
        // limit of 400 is far below the 100000 bytes of the quoted string.
        EXPECT_NE(message.find("bytes)"), std::string::npos) << c.name << ": " << message;
        EXPECT_LT(message.size(), 400u) << c.name;
    }
}

}  // namespace
}  // namespace engine
