/*
 * Holds the non-template half of JSON record reading: parsing text, choosing number forms, and
 * turning one JSON value into a range-checked integer or a warning line. The header's templates
 * call ReadSigned and ReadUnsigned with the target type's limits and a path that FieldPath and
 * ElementPath extend as they descend. The readers never touch the caller's field: an empty
 * optional means the warning is already in the report, so the caller just keeps its value.
 * ParseJson instead reports failure as an Error.
 */
#include "engine/util/json_record.h"

#include <charconv>

namespace engine {

Result<Json> ParseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest names
        // the line and column.
        std::string_view message = e.what();
        if (message.starts_with("[json.exception.")) {
            size_t close = message.find("] ");
            if (close != std::string_view::npos) message.remove_prefix(close + 2);
        }
        return Error(std::string(message));
    }
}

// to_chars writes the fewest digits that read back as the same float, and from_chars reads those
// digits as a double. So 0.3f becomes "0.3" and then the double 0.3, where plain widening would
// give 0.300000011920929. NaN and infinity have no digits to shorten and return early.
double ShortestJsonFloat(float value) {
    if (!std::isfinite(value)) return double(value);
    char text[64];
    std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
    double shortest = double(value);
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

bool FitsInFloat(double value) {
    // Halfway between the largest float and 2^128, where rounding starts to give infinity.
    const double limit = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // Strictly less, because the halfway value itself rounds to infinity. Infinity and NaN give
    // false too, so Apply tests isfinite before calling this.
    return std::abs(value) < limit;
}

std::string_view JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "boolean";
        // The parser stores 5 as unsigned and -5 as signed; warnings call both an integer.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "integer";
        case Json::value_t::number_float:
            return "number";
        case Json::value_t::string:
            return "string";
        case Json::value_t::array:
            return "array";
        case Json::value_t::object:
            return "object";
        case Json::value_t::binary:
            return "binary";
        case Json::value_t::discarded:
            return "discarded";
    }
    return "unknown";
}

namespace json_detail {
namespace {

// The exact integer a float JSON number stands for, if it has no fraction.
bool WholeNumber(const Json& j, double& out) {
    double d = j.get<double>();
    // 3.0 and 1e3 pass, 2.5 does not; out is written only on success.
    if (!std::isfinite(d) || std::trunc(d) != d) return false;
    out = d;
    return true;
}

std::string Bounds(int64_t min, int64_t max) {
    return "[" + std::to_string(min) + ", " + std::to_string(max) + "]";
}

}  // namespace

// An empty parent means the top level, so the key gets no leading dot.
std::string FieldPath(const std::string& parent, std::string_view key) {
    if (parent.empty()) return std::string(key);
    std::string path = parent;
    path += '.';
    path += key;
    return path;
}

std::string ElementPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

void WarnType(JsonReadReport& report, const std::string& path, std::string_view expected,
              const Json& got) {
    std::string line = path + ": expected " + std::string(expected) + ", got ";
    // A number with a fraction given to an integer field shows itself: "got 2.5".
    if (expected == "integer" && got.is_number_float()) {
        line += got.dump();
    } else {
        line += JsonTypeName(got);
    }
    report.warnings.push_back(std::move(line));
}

void WarnOutOfRange(JsonReadReport& report, const std::string& path, const Json& got,
                    std::string_view bounds) {
    report.warnings.push_back(path + ": " + got.dump() + " is out of range " + std::string(bounds));
}

// A wrong type or a fraction returns early with a type warning; a whole number that does not fit
// falls through to the range warning, so a value gets one warning at most. For an int8_t field,
// 300 reports "300 is out of range [-128, 127]".
std::optional<int64_t> ReadSigned(const Json& j, int64_t min, int64_t max, const std::string& path,
                                  JsonReadReport& report) {
    std::optional<int64_t> read;
    // Tested first because is_number_integer is also true for unsigned values. Only max is
    // compared here, which relies on min being zero or less, as it is for the type limits Apply
    // passes.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u <= uint64_t(max)) read = int64_t(u);
    } else if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        if (i >= min && i <= max) read = i;
    } else if (j.is_number_float()) {
        double d = 0;
        if (!WholeNumber(j, d)) {
            WarnType(report, path, "integer", j);
            return std::nullopt;
        }
        // 2^63 is exact as a double; anything below it converts safely.
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
            int64_t i = int64_t(d);
            if (i >= min && i <= max) read = i;
        }
    } else {
        WarnType(report, path, "integer", j);
        return std::nullopt;
    }
    if (!read) WarnOutOfRange(report, path, j, Bounds(min, max));
    return read;
}

std::optional<uint64_t> ReadUnsigned(const Json& j, uint64_t max, const std::string& path,
                                     JsonReadReport& report) {
    std::optional<uint64_t> read;
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u <= max) read = u;
    } else if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        // The sign is tested before the cast: -1 would turn into 2^64 - 1 and pass as a valid
        // uint64_t.
        if (i >= 0 && uint64_t(i) <= max) read = uint64_t(i);
    } else if (j.is_number_float()) {
        double d = 0;
        if (!WholeNumber(j, d)) {
            WarnType(report, path, "integer", j);
            return std::nullopt;
        }
        // The bound is 2^64, exact as a double. Converting a double at or above it to uint64_t
        // would be undefined, so such values skip the cast and get the range warning.
        if (d >= 0 && d < 18446744073709551616.0) {
            uint64_t u = uint64_t(d);
            if (u <= max) read = u;
        }
    } else {
        WarnType(report, path, "integer", j);
        return std::nullopt;
    }
    if (!read) {
        WarnOutOfRange(report, path, j, "[0, " + std::to_string(max) + "]");
    }
    return read;
}

}  // namespace json_detail
}  // namespace engine
