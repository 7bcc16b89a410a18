/*
 * Pins down how loosely typed JSON becomes numbers, flags, texts, reward totals and attachment
 * lists. The tables pair a JSON text with the expected result, and the static MailService
 * functions receive the parsed value by pointer, where null stands for an absent value. The value
 * readers and the key lookup come first, then the two parsers, which show the same leniency
 * towards numbers and keys on whole structures. ParseRewards adds amounts up by type in a map,
 * while ParseAttachments yields a list and reports through the log, which is captured and searched
 * here.
 */
#include "online/mail/mail_service.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/util/log.h"

namespace {

using Json = MailService::Value;
using Attachment = MailService::MailAttachment;
using Rewards = std::map<std::string, int32_t>;

Json Parse(const char* text) {
    return Json::parse(text);
}

TEST(MailReadersTest, AsInt64ReadsWholeNumbersAndSkipsWhatIsNone) {
    struct Case {
        const char* json;
        std::optional<int64_t> expected;
    };
    // Numbers outside the int64_t range give no value instead of wrapping: 9223372036854775808 is
    // one above the maximum, and -9.3e18 lies just below the minimum of about -9.22e18. Text may
    // carry a sign and surrounding spaces but must hold a whole number. So the double 2.9 is
    // truncated to 2, while the text "3.5" is refused.
    const Case cases[] = {
        {"5", 5},
        {"-7", -7},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},  // past 64 bits
        {"18446744073709551615", std::nullopt},
        {"2.9", 2},  // toward zero
        {"-2.9", -2},
        {"1e300", std::nullopt},
        {"-9.3e18", std::nullopt},
        {"\"42\"", 42},
        {"\" +42 \"", 42},
        {"\"-3\"", -3},
        {"\"3.5\"", std::nullopt},
        {"\"12abc\"", std::nullopt},
        {"\"99999999999999999999\"", std::nullopt},
        {"\"\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        Json value = Parse(c.json);
        EXPECT_EQ(MailService::TryAsInt64(&value), c.expected) << c.json;
        // AsInt64 gives 0 wherever TryAsInt64 gives nothing, so its callers cannot tell a real 0
        // from an unreadable value.
        EXPECT_EQ(MailService::AsInt64(&value), c.expected.value_or(0)) << c.json;
    }
    EXPECT_EQ(MailService::AsInt64(nullptr), 0);
    // JSON text cannot hold NaN or infinities; a value built in memory can.
    for (double odd :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        // Converting such a double to an integer is undefined in C++, so it has to be turned away
        // before any cast.
        Json value = odd;
        EXPECT_EQ(MailService::TryAsInt64(&value), std::nullopt) << odd;
    }
}

TEST(MailReadersTest, AsBoolAndAsStringAreLenient) {
    struct Case {
        const char* json;
        bool asBool;
        const char* asString;
    };
    // Text is true only when it spells "true", in either case shown, so "yes" is false. A number
    // is true when it is not zero, and 1e-300 shows that it is not rounded to an integer first. A
    // null asString skips the text check for that case.
    const Case cases[] = {
        {"true", true, "true"},     {"false", false, "false"},
        {"\"True\"", true, "True"}, {"\"false\"", false, "false"},
        {"\"yes\"", false, "yes"},  {"1", true, "1"},
        {"0", false, "0"},          {"-3", true, "-3"},
        {"0.0", false, "0.0"},      {"1e-300", true, nullptr},
        {"null", false, ""},        {"[]", false, "[]"},
    };
    for (const Case& c : cases) {
        Json value = Parse(c.json);
        EXPECT_EQ(MailService::AsBool(&value), c.asBool) << c.json;
        if (c.asString) {
            EXPECT_EQ(MailService::AsString(&value), c.asString) << c.json;
        }
    }
    EXPECT_FALSE(MailService::AsBool(nullptr));
    EXPECT_EQ(MailService::AsString(nullptr), "");
}

TEST(MailReadersTest, TryGetValueFoldsTheCaseOfAsciiLettersOnly) {
    struct Case {
        const char* stored;
        const char* asked;
        bool found;
    };
    // A lookup tries the key as asked, then with its first letter lowered or raised, then all in
    // lower case. For "TYPE" that means "tYPE" and "type", so a stored "Type" is missed. An empty
    // key is not found even when the dictionary holds one, and an array has no keys at all, not
    // even "0".
    const Case cases[] = {
        {R"({"amount": 1})", "Amount", true},  // first letter lower-cased
        {R"({"Amount": 1})", "amount", true},  // first letter upper-cased
        {R"({"type": 1})", "TYPE", true},      // whole key lower-cased
        {R"({"Type": 1})", "TYPE", false},
        {R"({"amount": 1})", "AMOUNT", true},
        {R"({"ámount": 1})", "Ámount", false},  // no folding beyond ASCII
        {R"({"": 1})", "", false},
        {R"([1])", "0", false},
    };
    for (const Case& c : cases) {
        Json dict = Parse(c.stored);
        // Starting from null in each round lets the second check below prove that a miss leaves
        // the pointer alone and a hit sets it.
        const Json* value = nullptr;
        EXPECT_EQ(MailService::TryGetValue(&dict, c.asked, value), c.found)
            << c.stored << " / " << c.asked;
        EXPECT_EQ(value != nullptr, c.found);
    }
    const Json* value = nullptr;
    EXPECT_FALSE(MailService::TryGetValue(nullptr, "type", value));
    // The exact key wins over a folded one.
    Json both = Parse(R"({"type": "a", "Type": "b"})");
    // ASSERT stops the test here on a miss, because the next check dereferences the pointer.
    ASSERT_TRUE(MailService::TryGetValue(&both, "Type", value));
    EXPECT_EQ(*value, "b");
}

TEST(MailReadersTest, GetOrDefaultFallsBackForAbsentNullAndUnconvertible) {
    Json dict = Parse(R"({"n": 4, "z": null, "s": "x"})");
    std::function<std::optional<int64_t>(const Json&)> whole = [](const Json& v) {
        return MailService::TryAsInt64(&v);
    };
    // "N" reaches the stored "n" through the same case folding as above. The fallback is -1 and
    // not 0, so it cannot be confused with the 0 that AsInt64 gives for unreadable values.
    EXPECT_EQ(MailService::GetOrDefault<int64_t>(&dict, "N", whole, -1), 4);
    EXPECT_EQ(MailService::GetOrDefault<int64_t>(&dict, "z", whole, -1), -1);
    EXPECT_EQ(MailService::GetOrDefault<int64_t>(&dict, "s", whole, -1), -1);
    EXPECT_EQ(MailService::GetOrDefault<int64_t>(&dict, "missing", whole, -1), -1);
    EXPECT_EQ(MailService::GetOrDefault<int64_t>(nullptr, "n", whole, -1), -1);
}

TEST(MailParsersTest, ParseRewardsCountsOnlyAmountsFromOneToTheInt32Limit) {
    struct Case {
        const char* name;
        const char* raw;
        Rewards expected;
    };
    // Amounts of the same type add up: 2 and the text "3" give 5 coins, and the gem with -1 is
    // dropped. A sum that would pass 2147483647 stays there, whereas a single amount above that
    // limit is left out entirely. In the pair form each inner list stands for one dictionary, so 4
    // and 1 also make 5. An entry keyed "TYPE" is ignored because the lookup folds the key it asks
    // for, not the stored one.
    const Case cases[] = {
        {"dictionary", R"({"coin": 5, "gem": 0, "": 3})", {{"coin", 5}}},
        {"list of dictionaries",
         R"([{"type": "coin", "amount": 2}, {"type": "coin", "amount": "3"},
             {"type": "gem", "amount": -1}])",
         {{"coin", 5}}},
        {"negative amount", R"({"coin": -2})", {}},
        {"past 32 bits", R"({"coin": 2147483648, "gem": 2147483647})", {{"gem", 2147483647}}},
        {"past 64 bits", R"({"coin": 1e30, "gem": 18446744073709551615})", {}},
        {"doubles truncated", R"({"coin": 2.9, "gem": 0.5})", {{"coin", 2}}},
        {"sums saturate",
         R"([{"type": "coin", "amount": 2147483647}, {"type": "coin", "amount": 5},
             {"Type": "coin", "Amount": 1}])",
         {{"coin", 2147483647}}},
        {"pairs", R"([[["coin", 4], ["gem", "2"]], [["coin", 1]]])", {{"coin", 5}, {"gem", 2}}},
        {"lenient keys",
         R"([{"Type": "coin", "Amount": 7}, {"TYPE": "gem", "amount": 1}])",
         {{"coin", 7}}},
        {"text that is not a number", R"({"coin": "lots"})", {}},
        {"other shapes", R"("coin")", {}},
        {"null", "null", {}},
    };
    for (const Case& c : cases) {
        Json raw = Parse(c.raw);
        EXPECT_EQ(MailService::ParseRewards(&raw), c.expected) << c.name;
    }
    EXPECT_TRUE(MailService::ParseRewards(nullptr).empty());
}

TEST(MailParsersTest, ParseAttachmentsKeepsCountableAmountsAndWarnsOfTheOthers) {
    struct Case {
        const char* name;
        const char* raw;
        std::vector<Attachment> expected;
        const char* warning;  // a warning line containing this, or none
    };
    // An amount of 1e19 is beyond int64_t, so its warning speaks of the 64-bit limit instead of
    // quoting the number. In the array, the bare text and the entry with an empty type are skipped
    // while their neighbours are kept. In the pair form even "TYPE" is accepted, unlike in a
    // dictionary, and the later "Amount" of 8 replaces the earlier 6.
    const Case cases[] = {
        {"single dictionary, lenient keys",
         R"({"Type": "coin", "Amount": 10})",
         {{"coin", 10}},
         nullptr},
        {"amount 0", R"({"type": "coin", "amount": 0})", {}, nullptr},
        {"negative amount", R"({"type": "coin", "amount": -3})", {}, "amount=-3"},
        {"past 32 bits", R"({"type": "coin", "amount": 2147483648})", {}, "amount=2147483648"},
        {"past 64 bits", R"({"type": "coin", "amount": 1e19})", {}, "within 64 bits"},
        {"numeric text", R"({"type": "coin", "amount": " 12 "})", {{"coin", 12}}, nullptr},
        {"double", R"({"type": "gem", "amount": 3.99})", {{"gem", 3}}, nullptr},
        {"array",
         R"([{"type": "coin", "amount": 1}, "junk", {"type": "", "amount": 4},
                      {"type": "gem", "amount": 2147483647}])",
         {{"coin", 1}, {"gem", 2147483647}},
         nullptr},
        {"pairs", R"([["TYPE", "coin"], ["amount", 6], ["Amount", 8]])", {{"coin", 8}}, nullptr},
        {"no type", R"({"amount": 4})", {}, nullptr},
    };
    for (const Case& c : cases) {
        // The capture lives for one case, so a line logged by an earlier case cannot satisfy this
        // one.
        engine::LogCapture log{engine::LogCapture::Silent};
        Json raw = Parse(c.raw);
        EXPECT_EQ(MailService::ParseAttachments(&raw), c.expected) << c.name;
        bool warned = false;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Warning && c.warning &&
                entry.message.find(c.warning) != std::string::npos)
                warned = true;
        EXPECT_EQ(warned, c.warning != nullptr) << c.name;
        // The summary line with the number of kept attachments is required in every case,
        // including those where that number is 0.
        bool summed = false;
        for (const auto& entry : log.Entries())
            summed =
                summed || entry.message.find("최종 결과 - " + std::to_string(c.expected.size()) +
                                             "개") != std::string::npos;
        EXPECT_TRUE(summed) << c.name;
    }
    engine::LogCapture log{engine::LogCapture::Silent};
    EXPECT_TRUE(MailService::ParseAttachments(nullptr).empty());
    // front() on an empty list is undefined, so the test has to stop here if nothing was logged.
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().front().message, "[MAIL] ParseAttachments: raw is null");
}

TEST(MailParsersTest, SaturatingAddStopsAtTheLimit) {
    // The plain sum, 2147483700, would be 53 above the int32_t limit.
    EXPECT_EQ(MailService::SaturatingAdd(2147483600, 100), MailService::kMaxAmount);
    EXPECT_EQ(MailService::SaturatingAdd(2, 3), 5);
}

}  // namespace
