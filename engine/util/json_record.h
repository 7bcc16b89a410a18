#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/util/result.h"

namespace engine {

// Objects keep their keys in insertion order, so records come out in the order they
// declare their fields.
using Json = nlohmann::ordered_json;

// What reading a record let slide: one line per field that kept its value, each
// naming the field's path, e.g. "progress.stages[2].seed: expected integer, got string".
// The caller adds the file name when it reports them.
struct JsonReadReport {
    std::vector<std::string> warnings;

    bool Clean() const { return warnings.empty(); }
};

// A record declares its fields once, with their JSON keys, and every reader and
// writer walks them through that one function:
//
//   struct MetaDto {
//       std::string updatedAtUtc;
//       int runCount = 0;
//       template <class V> void Fields(V& v) { v("updatedAtUtc", updatedAtUtc); v("runCount",
//       runCount); }
//   };
//
// or, where every key is the member's name, TESSERA_FIELDS(updatedAtUtc, runCount).
//
// Field types: bool, any integer width, float, double, std::string, enums (as their
// integer value, or by name where the enum's layer provides JsonEnumFromName), std::vector<T>,
// std::optional<T> (null when empty), std::map<std::string, T>, nested records, and Json itself
// (kept as is).

// Parses a whole document. Malformed text gives an error carrying the parser's
// message with its line and column.
Result<Json> ParseJson(std::string_view text);

// The double whose shortest decimal form is the float's own shortest form: written
// out, 0.1f reads "0.1" rather than "0.10000000149011612".
double ShortestJsonFloat(float value);

// Whether a finite double converts to a finite float. The shortest text of the
// largest float reads back as a double just above it, which still fits.
bool FitsInFloat(double value);

// "null", "boolean", "integer", "number" (with a fraction part or exponent),
// "string", "array", "object".
std::string_view JsonTypeName(const Json& value);

namespace json_detail {

struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

}  // namespace json_detail

template <class T>
concept JsonRecord = requires(T& record, json_detail::FieldProbe& probe) {
    record.Fields(probe);
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

std::string FieldPath(const std::string& parent, std::string_view key);
std::string ElementPath(const std::string& parent, size_t index);
void WarnType(JsonReadReport& report, const std::string& path, std::string_view expected,
              const Json& got);
void WarnOutOfRange(JsonReadReport& report, const std::string& path, const Json& got,
                    std::string_view bounds);
// Reads an integral JSON number (or a float with no fraction) into [min, max].
std::optional<int64_t> ReadSigned(const Json& j, int64_t min, int64_t max, const std::string& path,
                                  JsonReadReport& report);
std::optional<uint64_t> ReadUnsigned(const Json& j, uint64_t max, const std::string& path,
                                     JsonReadReport& report);

class Writer;
class Reader;

template <class T>
Json ToValue(const T& value);
template <class T>
bool Apply(T& value, const Json& j, const std::string& path, JsonReadReport& report);

class Writer {
  public:
    explicit Writer(Json& out) : out_(out) {}
    template <class T>
    void operator()(std::string_view key, const T& value) {
        out_[std::string(key)] = ToValue(value);
    }

  private:
    Json& out_;
};

class Reader {
  public:
    Reader(const Json& in, const std::string& path, JsonReadReport& report)
        : in_(in), path_(path), report_(report) {}
    template <class T>
    void operator()(std::string_view key, T& value) {
        auto it = in_.find(std::string(key));
        if (it == in_.end()) return;
        Apply(value, *it, FieldPath(path_, key), report_);
    }

  private:
    const Json& in_;
    const std::string& path_;
    JsonReadReport& report_;
};

template <class T>
Json ToValue(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return Json(value);
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>) {
            return Json(int64_t(value));
        } else {
            return Json(uint64_t(value));
        }
    } else if constexpr (std::same_as<T, float>) {
        return Json(ShortestJsonFloat(value));
    } else if constexpr (std::same_as<T, double>) {
        return Json(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::same_as<T, Json>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToValue(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& element : value) {
            out.push_back(ToValue<typename T::value_type>(element));
        }
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        Json out = Json::object();
        for (const auto& [key, element] : value)
            out[key] = ToValue(element);
        return out;
    } else if constexpr (JsonRecord<T>) {
        Json out = Json::object();
        Writer writer(out);
        // Fields is written once for reading and writing, so it is not const; the
        // writer only reads through it.
        const_cast<T&>(value).Fields(writer);
        return out;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

// Applies `j` over `value`. False (with a warning) when `j` has the wrong type for
// the field, leaving `value` as it was.
template <class T>
bool Apply(T& value, const Json& j, const std::string& path, JsonReadReport& report) {
    if constexpr (std::same_as<T, bool>) {
        if (!j.is_boolean()) {
            WarnType(report, path, "boolean", j);
            return false;
        }
        value = j.get<bool>();
        return true;
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>) {
            auto read = ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                   path, report);
            if (read) value = T(*read);
            return read.has_value();
        } else {
            auto read = ReadUnsigned(j, std::numeric_limits<T>::max(), path, report);
            if (read) value = T(*read);
            return read.has_value();
        }
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        if (!j.is_number()) {
            WarnType(report, path, "number", j);
            return false;
        }
        double d = j.get<double>();
        if constexpr (std::same_as<T, float>) {
            if (std::isfinite(d) && !FitsInFloat(d)) {
                WarnOutOfRange(report, path, j, "for a float");
                return false;
            }
        }
        value = T(d);
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!j.is_string()) {
            WarnType(report, path, "string", j);
            return false;
        }
        value = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // Enums whose layer names their values (a free JsonEnumFromName found next to the
        // enum) read from their names as well, which is how content files write them.
        if constexpr (requires(T & v, std::string_view n) {
                          { JsonEnumFromName(v, n) } -> std::same_as<bool>;
                      }) {
            if (j.is_string()) {
                if (JsonEnumFromName(value, j.get_ref<const std::string&>())) return true;
                WarnType(report, path, "name of a value", j);
                return false;
            }
        }
        std::underlying_type_t<T> raw{};
        if (!Apply(raw, j, path, report)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::same_as<T, Json>) {
        value = j;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type inner = value ? *value : typename T::value_type{};
        if (!Apply(inner, j, path, report)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            WarnType(report, path, "array", j);
            return false;
        }
        // The array replaces the vector; each element starts from its type's
        // defaults, and a wrong-typed element keeps them, holding its index.
        T out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            Apply(element, j[i], ElementPath(path, i), report);
            out.push_back(std::move(element));
        }
        value = std::move(out);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) {
            WarnType(report, path, "object", j);
            return false;
        }
        T out;
        for (const auto& [key, element] : j.items()) {
            typename T::mapped_type item{};
            Apply(item, element, FieldPath(path, key), report);
            out.emplace(key, std::move(item));
        }
        value = std::move(out);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!j.is_object()) {
            WarnType(report, path, "object", j);
            return false;
        }
        Reader reader(j, path, report);
        value.Fields(reader);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

}  // namespace json_detail

template <JsonRecord R>
Json ToJson(const R& record) {
    return json_detail::ToValue(record);
}

// For files: four-space indentation. Invalid UTF-8 in strings becomes U+FFFD.
template <JsonRecord R>
std::string WriteIndented(const R& record) {
    return ToJson(record).dump(4, ' ', false, Json::error_handler_t::replace);
}

// For the wire: no whitespace at all.
template <JsonRecord R>
std::string WriteCompact(const R& record) {
    return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Applies the keys present in `json` over the record's current values and ignores
// unknown keys. A wrong-typed or out-of-range value keeps the current one and adds a
// warning; so does a document that is not an object at all.
template <JsonRecord R>
void ApplyJson(R& record, const Json& json, JsonReadReport& report) {
    if (!json.is_object()) {
        json_detail::WarnType(report, "(top level)", "object", json);
        return;
    }
    json_detail::Apply(record, json, std::string(), report);
}

// Parses `text` and applies it over `record`. Text that is not JSON, or JSON that is
// not an object, is an error and leaves the record untouched.
template <JsonRecord R>
Result<JsonReadReport> ReadRecord(std::string_view text, R& record) {
    Result<Json> parsed = ParseJson(text);
    if (!parsed) return parsed.error();
    if (!parsed.value().is_object()) {
        return Error("expected a JSON object at the top level, got " +
                     std::string(JsonTypeName(parsed.value())));
    }
    JsonReadReport report;
    json_detail::Apply(record, parsed.value(), std::string(), report);
    return report;
}

}  // namespace engine

// Declares Fields with each member's own name as its key.
#define TESSERA_FIELDS(...)                            \
    template <class TesseraVisitor_>                   \
    void Fields(TesseraVisitor_& tesseraVisitor_) {    \
        TESSERA_FOR_EACH_(TESSERA_FIELD_, __VA_ARGS__) \
    }

#define TESSERA_FIELD_(member) tesseraVisitor_(#member, member);

// A preprocessor loop over up to 256 arguments.
#define TESSERA_PARENS_ ()
#define TESSERA_EXPAND_(...) \
    TESSERA_EXPAND4_(TESSERA_EXPAND4_(TESSERA_EXPAND4_(TESSERA_EXPAND4_(__VA_ARGS__))))
#define TESSERA_EXPAND4_(...) \
    TESSERA_EXPAND3_(TESSERA_EXPAND3_(TESSERA_EXPAND3_(TESSERA_EXPAND3_(__VA_ARGS__))))
#define TESSERA_EXPAND3_(...) \
    TESSERA_EXPAND2_(TESSERA_EXPAND2_(TESSERA_EXPAND2_(TESSERA_EXPAND2_(__VA_ARGS__))))
#define TESSERA_EXPAND2_(...) \
    TESSERA_EXPAND1_(TESSERA_EXPAND1_(TESSERA_EXPAND1_(TESSERA_EXPAND1_(__VA_ARGS__))))
#define TESSERA_EXPAND1_(...) __VA_ARGS__
#define TESSERA_FOR_EACH_(macro, ...) \
    __VA_OPT__(TESSERA_EXPAND_(TESSERA_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define TESSERA_FOR_EACH_HELPER_(macro, first, ...) \
    macro(first) __VA_OPT__(TESSERA_FOR_EACH_AGAIN_ TESSERA_PARENS_(macro, __VA_ARGS__))
#define TESSERA_FOR_EACH_AGAIN_() TESSERA_FOR_EACH_HELPER_
