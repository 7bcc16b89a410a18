/*
 * Loads a JSON object into a map of typed values, answers lookups from memory and writes the map
 * back. Load empties the map first, so a failed read leaves an empty store. Set and the delete
 * methods raise dirty_ only when they alter the map. Save returns at once while dirty_ is false
 * and clears it only after a successful write, so a failed save can simply be tried again.
 */
#include "engine/util/preferences.h"

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/util/atomic_file.h"
#include "engine/util/json_record.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An unsigned number also answers true to is_number_integer, so it is tested first and read at its
// full width. 3000000000 fits uint64_t but not int, so the result is empty rather than a wrapped
// negative number.
std::optional<int> AsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        if (std::in_range<int>(u)) return int(u);
    } else if (value.is_number_integer()) {
        int64_t i = value.get<int64_t>();
        if (std::in_range<int>(i)) return int(i);
    }
    return std::nullopt;
}

// Integers are refused here so that each number keeps its type: 3 loads as an int, 3.0 as a float.
std::optional<float> AsFloat(const Json& value) {
    if (!value.is_number_float()) return std::nullopt;
    double d = value.get<double>();
    if (!FitsInFloat(d)) return std::nullopt;
    return float(d);
}

}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) {}

void Preferences::Load() {
    // Unsaved changes are discarded here, before it is known whether the file can be read.
    values_.clear();
    dirty_ = false;

    Result<std::string> text = ReadFile(file_);
    if (!text) {
        if (!text.error().IsNotFound()) {
            Log::Warning("[Preferences] ", text.error().message, "; starting empty");
        }
        return;
    }

    Result<Json> parsed = ParseJson(text.value());
    if (!parsed) {
        KeepCorruptFile(parsed.error().message);
        return;
    }
    if (!parsed.value().is_object()) {
        KeepCorruptFile("expected a JSON object, got " + std::string(JsonTypeName(parsed.value())));
        return;
    }

    for (const auto& [key, value] : parsed.value().items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (std::optional<float> f = AsFloat(value)) {
            values_.emplace(key, *f);
        } else if (std::optional<int> i = AsInt(value)) {
            values_.emplace(key, *i);
        } else {
            std::string what = value.is_number() ? "a number out of range"
                                                 : "a " + std::string(JsonTypeName(value));
            // dirty_ stays false after a drop, so the entry remains in the file until a later
            // change makes Save rewrite it.
            Log::Warning("[Preferences] ", file_.string(), ": key \"", key, "\" holds ", what,
                         ", not an int, float or string; dropped it");
        }
    }
}

void Preferences::KeepCorruptFile(const std::string& reason) {
    fs::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    // The name is rebuilt from file_ on each turn so that suffixes do not pile up. With ".corrupt"
    // and ".corrupt.2" taken, the loop stops at ".corrupt.3". exists returns false on an error,
    // which also ends the search.
    for (int n = 2; fs::exists(aside, ec) && n < 100; ++n) {
        aside = file_;
        aside += ".corrupt." + std::to_string(n);
    }
    fs::rename(file_, aside, ec);
    if (ec) {
        Log::Warning("[Preferences] ", file_.string(), " is malformed (", reason,
                     ") and could not be moved aside (", ec.message(), "); starting empty");
        return;
    }
    Log::Warning("[Preferences] ", file_.string(), " is malformed (", reason, "); kept it as ",
                 aside.string(), " and starting empty");
}

bool Preferences::Save() {
    if (!dirty_) return true;
    Json out = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            out[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // The text has to show a float: one written as 2 would load as an int, and GetFloat
            // would then return its default.
            out[key] = ShortestJsonFloat(*f);
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default handler would throw
    // out of Save.
    std::string text = out.dump(4, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    Result<void> written = WriteFileAtomic(file_, text);
    if (!written) {
        Log::Warning("[Preferences] cannot save ", file_.string(), ": ", written.error().message);
        return false;
    }
    dirty_ = false;
    return true;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when the key holds another type. Nothing is converted, so GetInt on a
    // stored 2.5 returns the default.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Variants holding different types compare unequal, so SetInt of 1 over a stored 1.0f replaces it
// and marks the store changed. An equal value of the same type leaves dirty_ alone.
void Preferences::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

}  // namespace engine
