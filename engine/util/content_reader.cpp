/*
 * Reads typed values out of one JSON object and turns what is wrong with them into report lines.
 * The typed reads fetch their value through Field, which notes the key as asked for; the int,
 * float and ranged reads go through the int64 or double read and check before they narrow. A read
 * writes its output only when it returns true, so a caller's default survives a bad field. The
 * unread-field checks compare the record with the noted keys, so they belong after the last read.
 */
#include "engine/util/content_reader.h"

#include <cmath>
#include <limits>

namespace engine {

std::string JoinContentPath(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return std::string(path) + "." + std::string(key);
}

// An empty path gives a bare index, so element 2 of a document that is itself a list is "[2]".
std::string IndexContentPath(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string RecordField(std::string_view record, std::string_view field) {
    if (record.empty()) return std::string(field);
    return std::string(record) + ": " + std::string(field);
}

std::string ValueExcerpt(const Json& value) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw while a message is being built.
    return Excerpt(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The record and the report are held by reference, so both must outlive the reader. label_ starts
// from path_, not from the parameter, which has been moved from by then. The error count is taken
// before the body runs, so a record that is not an object already makes failed() true.
ContentReader::ContentReader(const Json& record, std::string source, std::string path,
                             ContentReport& report, std::string_view nameKey)
    : record_(record),
      source_(std::move(source)),
      path_(std::move(path)),
      label_(path_),
      report_(report),
      errorsAtStart_(report.errors.size()) {
    if (!record_.is_object()) {
        RecordError("expected an object" + Got(record_));
        return;
    }
    if (nameKey.empty()) return;
    // Looks the name up directly, not through Field, so it does not count as read: a loader that
    // never reads it still gets it listed as unknown. A missing, empty or non-string name just
    // leaves the label as the path.
    if (auto name = record_.find(std::string(nameKey));
        name != record_.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
        label_ += (label_.empty() ? "" : " ") + Quoted(name->get_ref<const std::string&>());
}

std::string ContentReader::Got(const Json& value) {
    return ", got " + std::string(JsonTypeName(value));
}

// For the whole document without a name the label is empty, and the line starts with the source
// alone.
std::string ContentReader::WhereRecord() const {
    return label_.empty() ? source_ : source_ + ": " + label_;
}

std::string ContentReader::Where(std::string_view field) const {
    return source_ + ": " + RecordField(label_, field);
}

void ContentReader::FieldError(std::string_view field, const std::string& problem) {
    report_.Error(Where(field) + ": " + problem);
}

void ContentReader::FieldWarning(std::string_view field, const std::string& problem) {
    report_.Warning(Where(field) + ": " + problem);
}

void ContentReader::RecordError(const std::string& problem) {
    report_.Error(WhereRecord() + ": " + problem);
}

const Json* ContentReader::Field(std::string_view key, Presence presence) {
    // The constructor has already reported this, so even required fields add no further line.
    if (!record_.is_object()) return nullptr;
    // Noted before the value is looked at, so a field of the wrong type gets its type error but
    // not an unknown-field line as well.
    read_.emplace(key);
    auto it = record_.find(std::string(key));
    if (it == record_.end()) {
        if (presence == Required) FieldError(key, "missing (required)");
        return nullptr;
    }
    // Points into the record itself, so it is valid only while that JSON value lives unchanged.
    return &*it;
}

bool ContentReader::Read(std::string_view key, int64_t& out, Presence presence) {
    const Json* value = Field(key, presence);
    if (!value) return false;
    // A number written with a fraction is a float to the JSON library, so 3.0 is refused here like
    // 3.5.
    if (!value->is_number_integer()) {
        FieldError(key, "expected integer" + Got(*value));
        return false;
    }
    // The library keeps large positive integers as unsigned. Without this check
    // 9223372036854775808, one past the int64 maximum, would come out negative.
    if (value->is_number_unsigned() &&
        value->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
        FieldError(key, "out of range for an integer");
        return false;
    }
    out = value->get<int64_t>();
    return true;
}

bool ContentReader::Read(std::string_view key, int& out, Presence presence) {
    return ReadInRange(key, out, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                       presence);
}

bool ContentReader::ReadInRange(std::string_view key, int& out, int min, int max,
                                Presence presence) {
    int64_t wide = 0;
    if (!Read(key, wide, presence)) return false;
    // Compared while still 64 bits wide: 3000000000 is caught here instead of wrapping in the cast
    // to int.
    if (wide < min || wide > max) {
        // An int limit used as a bound means "no bound" and is kept out of the message. With min 1
        // and no upper bound, 0 reads "is 0, expected at least 1"; with 1 to 5 it reads "is 0,
        // expected 1 to 5".
        if (min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max())
            FieldError(key, "out of range for an integer");
        else if (max == std::numeric_limits<int>::max())
            FieldError(key,
                       "is " + std::to_string(wide) + ", expected at least " + std::to_string(min));
        else
            FieldError(key, "is " + std::to_string(wide) + ", expected " + std::to_string(min) +
                                " to " + std::to_string(max));
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

bool ContentReader::Read(std::string_view key, double& out, Presence presence) {
    const Json* value = Field(key, presence);
    if (!value) return false;
    if (!value->is_number()) {
        FieldError(key, "expected number" + Got(*value));
        return false;
    }
    out = value->get<double>();
    return true;
}

bool ContentReader::Read(std::string_view key, float& out, Presence presence) {
    double wide = 0;
    if (!Read(key, wide, presence)) return false;
    if (!FitsInFloat(wide)) {
        FieldError(key, "out of range for a float");
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool ContentReader::ReadInRange(std::string_view key, float& out, double min, double max,
                                Presence presence) {
    double wide = 0;
    if (!Read(key, wide, presence)) return false;
    // Written as a negated "inside" test so that a NaN, which fails every comparison, is refused
    // too.
    if (!(wide >= min && wide <= max)) {
        // Trims the six decimals of to_string: 0.500000 becomes "0.5" and 10.000000 becomes "10".
        // The zeros stop at the point, so those of the whole part stay.
        auto text = [](double v) {
            std::string s = std::to_string(v);
            while (s.size() > 1 && s.back() == '0')
                s.pop_back();
            if (s.back() == '.') s.pop_back();
            return s;
        };
        FieldError(key, "is " + text(wide) + ", expected " + text(min) + " to " + text(max));
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool ContentReader::Read(std::string_view key, bool& out, Presence presence) {
    const Json* value = Field(key, presence);
    if (!value) return false;
    // Numbers are not taken as booleans: 0 and 1 are errors.
    if (!value->is_boolean()) {
        FieldError(key, "expected boolean" + Got(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ContentReader::Read(std::string_view key, std::string& out, Presence presence) {
    const Json* value = Field(key, presence);
    if (!value) return false;
    if (!value->is_string()) {
        FieldError(key, "expected string" + Got(*value));
        return false;
    }
    out = value->get<std::string>();
    return true;
}

const Json* ContentReader::Array(std::string_view key, Presence presence) {
    const Json* value = Field(key, presence);
    if (!value) return nullptr;
    if (!value->is_array()) {
        FieldError(key, "expected array" + Got(*value));
        return nullptr;
    }
    return value;
}

const Json* ContentReader::Object(std::string_view key, Presence presence) {
    const Json* value = Field(key, presence);
    if (!value) return nullptr;
    if (!value->is_object()) {
        FieldError(key, "expected object" + Got(*value));
        return nullptr;
    }
    return value;
}

void ContentReader::WarnUnreadFields() {
    if (!record_.is_object()) return;
    for (const auto& [key, value] : record_.items()) {
        if (key.starts_with('_') || read_.contains(key)) continue;
        FieldWarning(Excerpt(key), "unknown field (ignored)");
    }
}

// The same walk as WarnUnreadFields, but its lines count as errors, so failed() turns true when
// one is found.
void ContentReader::RejectUnreadFields() {
    if (!record_.is_object()) return;
    for (const auto& [key, value] : record_.items()) {
        if (key.starts_with('_') || read_.contains(key)) continue;
        FieldError(Excerpt(key), "unknown field");
    }
}

}  // namespace engine
