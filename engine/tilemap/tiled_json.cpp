/*
 * Reads typed fields out of JSON objects and turns the first problem into an Error that says where
 * it is. The integer and generic field readers each build a short-lived FieldRead, which pairs a
 * ContentReader with a private report: the reader writes its message there, and Failure hands it
 * back. The Require and Optional functions differ only in whether they pass a fallback.
 * ReadCustomProperties builds on the same pieces to read a list of typed, uniquely named
 * properties.
 */
#include "engine/tilemap/tiled_json.h"

#include <cmath>
#include <limits>

#include "engine/util/content_reader.h"
#include "engine/util/content_report.h"
#include "engine/util/text.h"

namespace engine::tilemap_detail {

// 10 and 10.0 both give 10, while 10.5, "10" and 2^63 give nothing. The unsigned case has to come
// first: is_number_integer is true for unsigned values too, and reading one above the int64
// maximum as signed would change its value.
std::optional<int64_t> AsInteger(const Json& value) {
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        if (number > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return int64_t(number);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    // The range is tested before the cast because converting an out-of-range double to an integer
    // is undefined. -2^63 is exactly representable and fits, so the lower bound is inclusive.
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 2^63 itself does not fit, hence the strict upper test.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -0x1p63 &&
            number < 0x1p63)
            return int64_t(number);
    }
    return std::nullopt;
}

Error FieldError(const std::string& where, std::string_view field, std::string_view problem) {
    // "file: layer 'Floor': height: expected integer, got boolean": the form of every
    // content line (see ContentReader).
    return Error(where + ": " + std::string(field) + ": " + std::string(problem),
                 ErrorKind::InvalidArgument);
}

namespace {

// The map reader stops at its first problem (a broken layer or tileset leaves nothing to
// go on with), so each read goes through a ContentReader of its own and hands back the
// line it reported as the error. `where` ("file: layer 'Floor'") is the reader's source,
// so its lines read "file: layer 'Floor': field: problem".
class FieldRead {
  public:
    FieldRead(const Json& object, const std::string& where)
        : reader_(object, where, "", report_, "") {}

    ContentReader& reader() { return reader_; }
    // Falls back to the source name when nothing was reported, so front() is never called on an
    // empty list.
    Error Failure() const {
        return Error(report_.errors.empty() ? reader_.source() : report_.errors.front(),
                     ErrorKind::InvalidArgument);
    }
    // Tells a reported problem from an optional field that is simply absent; the reader's null or
    // false result alone does not.
    bool failed() const { return report_.HasErrors(); }

  private:
    // Must stay declared before reader_: members are initialized in declaration order, and the
    // reader is constructed with this report.
    ContentReport report_ = [] {
        ContentReport report;
        report.logLines = false;
        return report;
    }();
    ContentReader reader_;
};

// Tiled writes whole numbers as floats now and then ("width": 10.0), so an integer is any
// number without a fraction; the range reads as the reader words it.
Result<int64_t> ReadIntValue(ContentReader& reader, const Json& value, std::string_view field,
                             int64_t min, int64_t max) {
    std::optional<int64_t> number = AsInteger(value);
    if (!number) {
        reader.FieldError(field, "expected integer" + ContentReader::Got(value));
        // The empty error is only a signal. The real message is in the reader's report, so callers
        // must return FieldRead::Failure() and not this error.
        return Error("", ErrorKind::InvalidArgument);
    }
    if (*number < min || *number > max) {
        // An int64 maximum means no upper limit, so the text becomes "at least 0"; otherwise a
        // width of 0 reads "is 0, expected 1 to 65536".
        std::string range = max == std::numeric_limits<int64_t>::max()
                                ? "at least " + std::to_string(min)
                                : std::to_string(min) + " to " + std::to_string(max);
        reader.FieldError(field, "is " + std::to_string(*number) + ", expected " + range);
        return Error("", ErrorKind::InvalidArgument);
    }
    return *number;
}

// Having a fallback is what makes the field optional. The range applies to a value found in the
// file, not to the fallback.
Result<int64_t> ReadInt(const Json& object, std::string_view field, std::optional<int64_t> fallback,
                        const std::string& where, int64_t min, int64_t max) {
    FieldRead read(object, where);
    const Json* value =
        read.reader().Field(field, fallback ? ContentReader::Optional : ContentReader::Required);
    // Null means either a reported problem or an absent optional field. The failure test must come
    // first: a required field has no fallback, so the dereference below relies on its absence
    // having been reported.
    if (!value) {
        if (read.failed()) return read.Failure();
        return *fallback;
    }
    Result<int64_t> number = ReadIntValue(read.reader(), *value, field, min, max);
    if (!number) return read.Failure();
    return number;
}

// The counterpart of ReadInt for types without a range, with the same rule that a fallback makes
// the field optional.
template <class T>
Result<T> ReadField(const Json& object, std::string_view field, std::optional<T> fallback,
                    const std::string& where) {
    FieldRead read(object, where);
    // Preloaded so that an absent optional field yields the fallback; T{} is just a placeholder
    // for a required one.
    T value = fallback ? *fallback : T{};
    if (read.reader().Read(field, value,
                           fallback ? ContentReader::Optional : ContentReader::Required))
        return value;
    // A false Read is not yet an error: if nothing was reported the field was absent, and `value`
    // still holds the fallback.
    if (read.failed()) return read.Failure();
    return value;
}

}  // namespace

Result<int64_t> RequireInt(const Json& object, std::string_view field, const std::string& where,
                           int64_t min, int64_t max) {
    return ReadInt(object, field, std::nullopt, where, min, max);
}

Result<int64_t> OptionalInt(const Json& object, std::string_view field, int64_t fallback,
                            const std::string& where, int64_t min, int64_t max) {
    return ReadInt(object, field, fallback, where, min, max);
}

Result<std::string> RequireString(const Json& object, std::string_view field,
                                  const std::string& where) {
    return ReadField<std::string>(object, field, std::nullopt, where);
}

Result<std::string> OptionalString(const Json& object, std::string_view field, std::string fallback,
                                   const std::string& where) {
    return ReadField<std::string>(object, field, std::move(fallback), where);
}

Result<bool> OptionalBool(const Json& object, std::string_view field, bool fallback,
                          const std::string& where) {
    return ReadField<bool>(object, field, fallback, where);
}

Result<double> OptionalNumber(const Json& object, std::string_view field, double fallback,
                              const std::string& where) {
    return ReadField<double>(object, field, fallback, where);
}

// The pointer stays valid after `read` is gone because it leads into the JSON itself. Elements are
// not checked, so callers test each one.
Result<const Json*> RequireArray(const Json& object, std::string_view field,
                                 const std::string& where) {
    FieldRead read(object, where);
    const Json* list = read.reader().Array(field, ContentReader::Required);
    if (!list) return read.Failure();
    return list;
}

Error NotAnObject(const std::string& where, const Json& value) {
    return Error(where + ": expected an object" + ContentReader::Got(value),
                 ErrorKind::InvalidArgument);
}

namespace {

// Matches exactly against ToString, so the spellings live in one place. A new kind must be added
// to this list and to the switch in ReadProperty; without the first it is reported as unknown.
std::optional<PropertyType> ParsePropertyType(std::string_view name) {
    for (PropertyType type :
         {PropertyType::String, PropertyType::Int, PropertyType::Float, PropertyType::Bool,
          PropertyType::Color, PropertyType::File, PropertyType::Object, PropertyType::Class}) {
        if (ToString(type) == name) return type;
    }
    return std::nullopt;
}

Result<CustomProperty> ReadProperty(const Json& entry, const std::string& owner, size_t index) {
    // The index locates the entry until its name has been read; later errors use `here`, which
    // quotes the name.
    std::string where = owner + ": property " + std::to_string(index);
    if (!entry.is_object()) return NotAnObject(where, entry);
    CustomProperty property;
    Result<std::string> name = RequireString(entry, "name", where);
    if (!name) return name.error();
    property.name = std::move(name).value();
    std::string here = owner + ": property " + Quoted(property.name);

    // Files saved before typed properties existed leave the type out: it was text.
    FieldRead read(entry, here);
    // One reader serves type, propertytype and value. Failure returns the first line reported, so
    // each read is checked before the next.
    ContentReader& reader = read.reader();
    std::string typeName = "string";
    reader.Read("type", typeName);
    if (read.failed()) return read.Failure();
    std::optional<PropertyType> type = ParsePropertyType(typeName);
    if (!type) return FieldError(here, "type", "unknown kind " + Quoted(typeName));
    property.type = *type;
    // Both tests are needed, since false also means that the field is absent, which is allowed.
    if (!reader.Read("propertytype", property.customType) && read.failed()) return read.Failure();

    // Read as optional, though every kind except Class needs it, so that the kind can decide
    // below.
    const Json* value = reader.Field("value", ContentReader::Optional);
    if (!value) {
        // A class property left at its defaults is saved without a value.
        if (property.type == PropertyType::Class) return property;
        return FieldError(here, "value", "missing (required)");
    }
    auto wrong = [&](std::string_view expected) {
        return FieldError(here, "value",
                          "expected " + std::string(expected) + ContentReader::Got(*value));
    };
    // The declared kind decides which JSON type is accepted, with no conversion from text: an int
    // property holding "5" is an error.
    switch (property.type) {
        case PropertyType::String:
        case PropertyType::Color:
        case PropertyType::File:
            if (!value->is_string()) return wrong("string");
            property.value = value->get<std::string>();
            break;
        case PropertyType::Int:
        // Limited to the range of int, so the cast below is lossless. A whole float such as 3.0
        // passes, as AsInteger accepts it.
        case PropertyType::Object: {
            Result<int64_t> number =
                ReadIntValue(reader, *value, "value", std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max());
            if (!number) return read.Failure();
            property.value = int(number.value());
            break;
        }
        // Any JSON number will do, so 2 is stored as 2.0.
        case PropertyType::Float:
            if (!value->is_number()) return wrong("number");
            property.value = value->get<double>();
            break;
        case PropertyType::Bool:
            if (!value->is_boolean()) return wrong("boolean");
            property.value = value->get<bool>();
            break;
        // Only the shape is checked. The members are not copied, and property.value stays as it
        // was default-constructed, just as for a class saved without a value.
        case PropertyType::Class:
            if (!value->is_object()) return wrong("object");
            break;
    }
    return property;
}

}  // namespace

Result<CustomProperties> ReadCustomProperties(const Json& owner, const std::string& where) {
    FieldRead read(owner, where);
    const Json* list = read.reader().Array("properties", ContentReader::Optional);
    // Tested before the null check, or a "properties" field of the wrong type would pass for an
    // absent one and be dropped silently.
    if (read.failed()) return read.Failure();
    if (!list) return CustomProperties();
    std::vector<CustomProperty> properties;
    properties.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        Result<CustomProperty> property = ReadProperty((*list)[i], where, i);
        if (!property) return property.error();
        // Compares with every property accepted so far, so names in the result are unique and a
        // lookup by name has one answer. The cost grows with the square of the list's length.
        for (const CustomProperty& earlier : properties) {
            if (earlier.name == property.value().name)
                return Error(where + ": property " + Quoted(earlier.name) + " is given twice",
                             ErrorKind::InvalidArgument);
        }
        properties.push_back(std::move(property).value());
    }
    return CustomProperties(std::move(properties));
}

}  // namespace engine::tilemap_detail
