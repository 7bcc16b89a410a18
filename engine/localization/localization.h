#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/util/content_report.h"
#include "engine/util/delegate.h"

namespace engine {

// The strings the interface shows, per locale and per table: "ko" and "en" each hold tables
// ("UI", "Bless", ...) of entries (key -> text). The content keeps one file per locale and
// table, `<folder>/<locale>/<table>.json`, an object of entry keys to strings.
//
// One locale is selected ("ko" unless changed); `onLocaleChanged` tells the bindings to show
// the new texts. An entry the selected locale lacks reads in English; one English lacks too
// reads as its key, with a warning once per entry, so a missing text shows where it is.
//
// The locales the player may choose are listed in `<folder>/locales.json`: each one's
// identifier (its folder), its language code ("ko-KR") and its name in its own language.
class Localization : public RuntimeService {
  public:
    struct LocaleInfo {
        std::string identifier;  // the folder of its tables ("ko")
        std::string code;        // "ko-KR"
        std::string name;        // "한국어"
    };
    static constexpr std::string_view kLocaleListFile = "locales.json";

    static constexpr std::string_view kFallbackLocale = "en";
    static constexpr std::string_view kDefaultLocale = "ko";

    explicit Localization(Runtime&) {}

    // Reads every `<locale>/<table>.json` under `folder`, adding to what is held. Problems
    // (a file that is not an object, a value that is not a string) go to `report` naming the
    // file and the entry; the good entries are kept. A missing folder is an error too.
    void LoadFolder(const std::filesystem::path& folder, ContentReport& report);
    // One table of one locale from its JSON text; `source` names it in the report.
    void LoadTable(std::string locale, std::string table, std::string_view json,
                   const std::string& source, ContentReport& report);
    // The locale list: {"locales": [{"id": "ko", "code": "ko-KR", "name": "한국어"}, ...]}.
    // A record without an id or a code, or repeating one, is reported and skipped.
    void LoadLocaleList(std::string_view json, const std::string& source, ContentReport& report);
    void AddLocale(LocaleInfo info);
    // In list order.
    const std::vector<LocaleInfo>& availableLocales() const { return available_; }
    // Null when no listed locale has it; codes match ignoring case and '_' for '-'.
    const LocaleInfo* FindLocaleByCode(std::string_view code) const;
    const LocaleInfo* FindLocale(std::string_view identifier) const;
    // The selected locale's code, or its identifier when it is not listed.
    std::string selectedCode() const;

    void SetEntry(const std::string& locale, const std::string& table, const std::string& key,
                  std::string text);

    const std::string& selectedLocale() const { return selected_; }
    // Selecting the locale already selected changes nothing and says nothing.
    void SetLocale(std::string locale);
    bool HasLocale(const std::string& locale) const { return locales_.contains(locale); }
    Delegate<void(const std::string&)> onLocaleChanged;

    // The text of (table, entry) in the selected locale, else English, else the key.
    const std::string& Get(std::string_view table, std::string_view entry);
    // The locale's own text of the entry (no fallback); null when it has none.
    const std::string* Entry(std::string_view locale, std::string_view table,
                             std::string_view entry) const {
        return Find(locale, table, entry);
    }
    // Whether the locale holds the entry itself (no fallback).
    bool Has(std::string_view locale, std::string_view table, std::string_view entry) const;

  private:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<std::string, Table, std::less<>>;
    const std::string* Find(std::string_view locale, std::string_view table,
                            std::string_view entry) const;

    std::map<std::string, Tables, std::less<>> locales_;
    std::vector<LocaleInfo> available_;
    std::string selected_{kDefaultLocale};
    std::map<std::string, std::string, std::less<>> missing_;  // warned once, shown as keys
};

// "{0} and {1}" with the arguments put in, as the tables write their value lines.
std::string FormatLocalized(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace engine
