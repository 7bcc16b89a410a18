/*
 * Reads loosely typed JSON values without failing on an unexpected type. The value readers accept
 * a null pointer as an absent value and answer an empty text, false, zero or none, so the pointer
 * set by TryGetValue can be passed on directly. TryAsInt64 holds the number rules, and AsInt64
 * only turns its none into 0. SaturatingAdd serves the code that sums the amounts read.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/util/text.h"
#include "online/mail/mail_service.h"

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars accepts a minus but no plus, hence the plus is removed first. The end must be reached
// too: " +12 " gives 12, while "12.5" and "12a" stop early and give none, as does a number past 64
// bits.
std::optional<int64_t> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string MailService::AsString(const Value* value) {
    if (!value || value->is_null()) return "";
    if (value->is_string()) return value->get<std::string>();
    // Other types become their JSON text: the number 12 reads as "12".
    return value->dump();
}

bool MailService::AsBool(const Value* value) {
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    // Only the word counts, in any case and with spaces around it; "1" and "yes" read as false.
    if (value->is_string()) {
        std::string_view text = Trimmed(value->get_ref<const std::string&>());
        return engine::EqualsIgnoringCase(text, "true");
    }
    if (value->is_number_unsigned()) return value->get<uint64_t>() != 0;
    if (value->is_number_integer()) return value->get<int64_t>() != 0;
    // NaN reads as false, since its comparison fails, and so does the smallest positive double.
    if (value->is_number_float())
        return std::fabs(value->get<double>()) > std::numeric_limits<double>::denorm_min();
    return false;
}

std::optional<int64_t> MailService::TryAsInt64(const Value* value) {
    if (!value) return std::nullopt;
    // Unsigned comes first because is_number_integer is also true for unsigned values, and one
    // above the signed range would otherwise be converted wrongly.
    if (value->is_number_unsigned()) {
        uint64_t whole = value->get<uint64_t>();
        if (whole > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return int64_t(whole);
    }
    if (value->is_number_integer()) return value->get<int64_t>();
    if (value->is_number_float()) {
        double number = value->get<double>();
        // -2^63 is a double exactly; 2^63 is the first one past the range. NaN fails both.
        constexpr double kLow = -9223372036854775808.0;
        constexpr double kHigh = 9223372036854775808.0;
        // The range is tested before the cast, which is undefined for a double outside it. -2.9
        // then gives -2.
        if (!(number >= kLow && number < kHigh)) return std::nullopt;
        return static_cast<int64_t>(std::trunc(number));
    }
    if (value->is_string()) return ParseWhole(value->get_ref<const std::string&>());
    return std::nullopt;
}

int64_t MailService::AsInt64(const Value* value) {
    return TryAsInt64(value).value_or(0);
}

// The result points into `dict`, so it lasts only as long as that value stays unchanged. A key
// holding JSON null counts as found. The empty key is refused here because the first letter is
// replaced below. "expiresAt" also finds "ExpiresAt" and "expiresat", in that order.
bool MailService::TryGetValue(const Value* dict, std::string_view key, const Value*& value) {
    value = nullptr;
    if (!dict || !dict->is_object() || key.empty()) return false;
    auto find = [&](const std::string& name) {
        auto it = dict->find(name);
        if (it == dict->end()) return false;
        value = &*it;
        return true;
    };
    std::string exact(key);
    if (find(exact)) return true;
    std::string lowerFirst = exact;
    lowerFirst[0] = AsciiLower(lowerFirst[0]);
    if (find(lowerFirst)) return true;
    std::string upperFirst = exact;
    upperFirst[0] = AsciiUpper(upperFirst[0]);
    if (find(upperFirst)) return true;
    std::string lower = exact;
    for (char& c : lower)
        c = AsciiLower(c);
    return lower != exact && find(lower);
}

int32_t MailService::SaturatingAdd(int32_t a, int32_t b) {
    // Two 32-bit values cannot overflow the 64-bit sum, so the limits are compared with the true
    // result.
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > kMaxAmount) return kMaxAmount;
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}
