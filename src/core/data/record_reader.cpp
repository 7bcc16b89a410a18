#include "core/data/record_reader.h"

#include <limits>

#include "core/data/prefab_library.h"

RecordReader::RecordReader(const engine::Json& record, std::string source, std::string path,
                           DataLoadReport& report, std::string_view nameKey)
    : record_(record),
      source_(std::move(source)),
      path_(std::move(path)),
      label_(path_),
      report_(report) {
    if (!record_.is_object()) {
        report_.Error(source_ + ": " + (path_.empty() ? "" : path_ + ": ") +
                      "expected an object, got " + std::string(engine::JsonTypeName(record_)));
        return;
    }
    if (nameKey.empty()) return;
    if (auto name = record_.find(std::string(nameKey));
        name != record_.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
        label_ += " '" + name->get<std::string>() + "'";
}

std::string RecordReader::Where(std::string_view field) const {
    return source_ + ": " + (label_.empty() ? "" : label_ + ": ") + std::string(field);
}

void RecordReader::FieldError(std::string_view field, const std::string& message) {
    report_.Error(Where(field) + ": " + message);
}

void RecordReader::FieldWarning(std::string_view field, const std::string& message) {
    report_.Warning(Where(field) + ": " + message);
}

const engine::Json* RecordReader::Field(std::string_view key, Presence presence) {
    if (!record_.is_object()) return nullptr;
    read_.emplace(key);
    auto it = record_.find(std::string(key));
    if (it == record_.end()) {
        if (presence == Required) FieldError(key, "missing (required)");
        return nullptr;
    }
    return &*it;
}

namespace {
std::string Got(const engine::Json& value) {
    return ", got " + std::string(engine::JsonTypeName(value));
}
}  // namespace

bool RecordReader::Read(std::string_view key, int& out, Presence presence) {
    const engine::Json* value = Field(key, presence);
    if (!value) return false;
    if (!value->is_number_integer()) {
        FieldError(key, "expected integer" + Got(*value));
        return false;
    }
    auto wide = value->get<int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        FieldError(key, "out of range for an integer");
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

bool RecordReader::Read(std::string_view key, float& out, Presence presence) {
    const engine::Json* value = Field(key, presence);
    if (!value) return false;
    if (!value->is_number()) {
        FieldError(key, "expected number" + Got(*value));
        return false;
    }
    double d = value->get<double>();
    if (!engine::FitsInFloat(d)) {
        FieldError(key, "out of range for a float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool RecordReader::Read(std::string_view key, bool& out, Presence presence) {
    const engine::Json* value = Field(key, presence);
    if (!value) return false;
    if (!value->is_boolean()) {
        FieldError(key, "expected boolean" + Got(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool RecordReader::Read(std::string_view key, std::string& out, Presence presence) {
    const engine::Json* value = Field(key, presence);
    if (!value) return false;
    if (!value->is_string()) {
        FieldError(key, "expected string" + Got(*value));
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool RecordReader::ReadTemplate(std::string_view key, const engine::ObjectTemplate*& out,
                                const PrefabLibrary& prefabs, Presence presence) {
    const engine::Json* value = Field(key, presence);
    if (!value) return false;
    if (value->is_null()) {
        if (presence == Required) {
            FieldError(key, "a template name is required");
            return false;
        }
        out = nullptr;
        return true;
    }
    if (!value->is_string()) {
        FieldError(key, "expected a template name" + Got(*value));
        return false;
    }
    const engine::ObjectTemplate* found = prefabs.Find(value->get_ref<const std::string&>());
    if (!found) {
        FieldError(key, "unknown template '" + value->get<std::string>() + "'");
        return false;
    }
    out = found;
    return true;
}

const engine::Json* RecordReader::Array(std::string_view key, Presence presence) {
    const engine::Json* value = Field(key, presence);
    if (!value) return nullptr;
    if (!value->is_array()) {
        FieldError(key, "expected array" + Got(*value));
        return nullptr;
    }
    return value;
}

void RecordReader::WarnUnreadFields() {
    if (!record_.is_object()) return;
    for (const auto& [key, value] : record_.items()) {
        if (key.starts_with('_') || read_.contains(key)) continue;
        FieldWarning(key, "unknown field (ignored)");
    }
}
