/*
 * Fills a map of locale, table and key from JSON files and answers text lookups from it, trying
 * the selected locale, then the fallback locale, then the key itself. LoadFolder passes table
 * files to LoadTable and the locale list to LoadLocaleList. The listed locales are held apart from
 * the strings, so a locale can be listed without strings, or hold strings without being listed.
 */
#include "engine/localization/localization.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "engine/util/content_reader.h"
#include "engine/util/json_record.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"

namespace engine {

void Localization::LoadFolder(const std::filesystem::path& folder, ContentReport& report) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        report.Error("localization: folder not found");
        return;
    }
    // Sorted, so the report reads the same on every machine.
    std::vector<fs::path> files;
    for (const auto& localeDir : fs::directory_iterator(folder, ec)) {
        if (!localeDir.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(localeDir.path(), ec))
            if (file.is_regular_file() && file.path().extension() == ".json")
                files.push_back(file.path());
    }
    std::sort(files.begin(), files.end());
    // The locale list is optional: a folder without it loads its tables and reports nothing.
    if (fs::path list = folder / kLocaleListFile; fs::is_regular_file(list, ec)) {
        Result<std::string> text = ReadFile(list);
        if (text)
            LoadLocaleList(text.value(), "localization/" + std::string(kLocaleListFile), report);
        else
            report.Error("localization/" + std::string(kLocaleListFile) + ": " +
                         text.error().message);
    }
    for (const fs::path& file : files) {
        // The path carries the names: ko/UI.json under the folder gives locale "ko", table "UI"
        // and source "localization/ko/UI.json".
        std::string locale = file.parent_path().filename().string();
        std::string table = file.stem().string();
        std::string source = "localization/" + locale + "/" + file.filename().string();
        Result<std::string> text = ReadFile(file);
        if (!text) {
            report.Error(source + ": " + text.error().message);
            continue;
        }
        LoadTable(locale, table, text.value(), source, report);
    }
}

void Localization::LoadTable(std::string locale, std::string table, std::string_view json,
                             const std::string& source, ContentReport& report) {
    // With exceptions turned off, malformed text comes back as a discarded value, so it is
    // reported like any other wrong document instead of throwing.
    Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        report.Error(source + ": expected an object of entry keys to strings");
        return;
    }
    // Indexing creates the locale and the table even when the object is empty, so HasLocale is
    // true from here on. Loading a table again overwrites the keys it repeats and keeps the rest.
    Table& entries = locales_[locale][table];
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            report.Error(source + ": " + ValueExcerpt(Json(key)) + ": expected a string, got " +
                         ValueExcerpt(value));
            continue;
        }
        entries[key] = value.get<std::string>();
    }
}

void Localization::LoadLocaleList(std::string_view json, const std::string& source,
                                  ContentReport& report) {
    Json document = Json::parse(json, nullptr, false);
    // The object check must come first, since indexing another kind of value by key throws. On an
    // object without "locales" the index inserts a null, which the array test below then refuses.
    const Json* list = document.is_object() ? &document["locales"] : nullptr;
    if (!list || !list->is_array()) {
        report.Error(source + ": locales: an array of locale records is required");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        ContentReader reader((*list)[i], source, IndexContentPath("locales", i), report, "id");
        LocaleInfo info;
        reader.Read("id", info.identifier, ContentReader::Required);
        reader.Read("code", info.code, ContentReader::Required);
        reader.Read("name", info.name);
        if (info.identifier.empty() || info.code.empty()) {
            // Only a record that was read without failure but left a field empty gets this
            // message; the others are skipped without it.
            if (reader.IsObject() && !reader.failed())
                report.Error(RecordField(source + ": " + IndexContentPath("locales", i), "id") +
                             ": id and code must not be empty");
            continue;
        }
        // The search covers records added earlier, by this list or by AddLocale, so the first one
        // wins. After "ko-KR", a record with code "ko_kr" counts as a repeat even under another
        // id.
        if (FindLocale(info.identifier) || FindLocaleByCode(info.code)) {
            report.Error(source + ": " + IndexContentPath("locales", i) + ": locale '" + info.code +
                         "' is listed twice");
            continue;
        }
        AddLocale(std::move(info));
    }
}

// Does no duplicate check of its own; both lookups return the first match, so a repeated locale
// added here stays hidden behind the earlier one.
void Localization::AddLocale(LocaleInfo info) {
    available_.push_back(std::move(info));
}

namespace {

// Compares normalised characters: "ko_KR" and "ko-kr" both become "ko-kr" and match, while "ko"
// and "ko-KR" already differ in length. The cast to unsigned char is needed because tolower is
// undefined for negative char values.
bool SameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto norm = [](char c) {
        return c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    };
    for (size_t i = 0; i < a.size(); ++i)
        if (norm(a[i]) != norm(b[i])) return false;
    return true;
}

}  // namespace

// The pointer leads into the vector of listed locales, so adding another locale may invalidate it.
// Use it at once rather than keep it.
const Localization::LocaleInfo* Localization::FindLocaleByCode(std::string_view code) const {
    for (const LocaleInfo& info : available_)
        if (SameCode(info.code, code)) return &info;
    return nullptr;
}

const Localization::LocaleInfo* Localization::FindLocale(std::string_view identifier) const {
    for (const LocaleInfo& info : available_)
        if (info.identifier == identifier) return &info;
    return nullptr;
}

std::string Localization::selectedCode() const {
    const LocaleInfo* info = FindLocale(selected_);
    return info ? info->code : selected_;
}

void Localization::SetEntry(const std::string& locale, const std::string& table,
                            const std::string& key, std::string text) {
    locales_[locale][table][key] = std::move(text);
}

void Localization::SetLocale(std::string locale) {
    if (locale == selected_) return;
    // A locale without strings is still selected; the warning does not stop the switch.
    if (!locales_.contains(locale))
        Log::Warning("[Localization] no strings for locale '", locale,
                     "'; every text reads in English");
    // Set before the delegate runs, so a listener that calls Get already reads the new locale.
    selected_ = std::move(locale);
    onLocaleChanged.Invoke(selected_);
}

// The maps compare with std::less<>, so string views are looked up without building strings. The
// returned pointer survives later insertions, but setting the same entry again changes the text
// behind it.
const std::string* Localization::Find(std::string_view locale, std::string_view table,
                                      std::string_view entry) const {
    auto l = locales_.find(locale);
    if (l == locales_.end()) return nullptr;
    auto t = l->second.find(table);
    if (t == l->second.end()) return nullptr;
    auto e = t->second.find(entry);
    return e == t->second.end() ? nullptr : &e->second;
}

bool Localization::Has(std::string_view locale, std::string_view table,
                       std::string_view entry) const {
    return Find(locale, table, entry) != nullptr;
}

const std::string& Localization::Get(std::string_view table, std::string_view entry) {
    if (const std::string* text = Find(selected_, table, entry)) return *text;
    if (const std::string* text = Find(kFallbackLocale, table, entry)) return *text;
    // Get returns a reference, so the key shown in place of a text needs storage that lasts;
    // missing_ provides it and also marks the warning as given. It is consulted only after both
    // lookups fail, so a text added later takes over.
    std::string id = std::string(table) + "/" + std::string(entry);
    auto found = missing_.find(id);
    if (found == missing_.end()) {
        Log::Warning("[Localization] no text for '", entry, "' in table '", table, "'");
        found = missing_.emplace(id, std::string(entry)).first;
    }
    return found->second;
}

// Copies the format and replaces each "{n}" that has an argument: "{0}/{1}" with "3" and "5" gives
// "3/5". Whatever does not qualify stays as written, such as "{name}", "{}" or "{2}" when there
// are only two arguments.
std::string FormatLocalized(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            // Requires at least one character between the braces: all_of is true for an empty
            // range, and stoul would then throw on the empty string.
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                if (std::all_of(digits.begin(), digits.end(),
                                [](char c) { return c >= '0' && c <= '9'; })) {
                    size_t index = std::stoul(std::string(digits));
                    if (index < args.size()) {
                        out += *(args.begin() + index);
                        // Continues after the closing brace. The inserted argument is not scanned,
                        // so braces inside it stay as they are.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace engine
