/*
 * Chooses the language a start plays in and selects it. ApplyStartLocale asks ChooseStartLocale
 * for a code, which tries the command line, the stored choice and the desktop languages in that
 * order before a fixed fallback. Desktop names come in many spellings, so MatchDesktopLocale
 * normalizes them and falls back from an exact match to the language alone.
 */
#include "presentation/settings/start_locale.h"

#include <cctype>

#include "engine/localization/localization.h"
#include "engine/util/log.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "zh-Hant-TW" -> language "zh", the rest "hant-tw".
void Split(const std::string& code, std::string& language, std::string& rest) {
    std::string normal = Lower(code);
    for (char& c : normal)
        if (c == '_') c = '-';
    // The encoding goes before the dash is sought, since it may hold one: "ja.UTF-8" would
    // otherwise split into "ja.utf" and "8".
    if (size_t dot = normal.find('.'); dot != std::string::npos)
        normal.resize(dot);  // "ja_JP.UTF-8"
    const size_t dash = normal.find('-');
    language = normal.substr(0, dash);
    rest = dash == std::string::npos ? "" : normal.substr(dash + 1);
}

// Compares whole parts between dashes: "hant-tw" has "hant" and "tw" but not "han". An empty rest
// is one empty part and matches no named one.
bool HasPart(const std::string& rest, const std::string& part) {
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('-', start);
        if (rest.substr(start, end == std::string::npos ? std::string::npos : end - start) == part)
            return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

std::string Listed(const engine::Localization& strings, const std::string& code) {
    const auto* info = strings.FindLocaleByCode(code);
    // Gives the code as the localization spells it, not as the caller did; empty when not listed.
    return info ? info->code : std::string();
}

}  // namespace

std::string MatchDesktopLocale(const engine::Localization& strings, const std::string& desktop) {
    if (desktop.empty()) return {};
    std::string language, rest;
    Split(desktop, language, rest);
    if (std::string exact = Listed(strings, language + (rest.empty() ? "" : "-" + rest));
        !exact.empty())
        return exact;
    // Scripts and regions that pick between two offers of one language.
    if (language == "zh") {
        // Chinese without one of these parts, such as "zh-SG", counts as simplified. If the chosen
        // variant is not offered, the result is empty and the other one is not tried.
        const bool traditional = HasPart(rest, "hant") || HasPart(rest, "tw") ||
                                 HasPart(rest, "hk") || HasPart(rest, "mo");
        return Listed(strings, traditional ? "zh-TW" : "zh-CN");
    }
    // The region is tested, not the language: "es-ES" has the part "es", while "es-AR" does not
    // and gets "es-MX".
    if (language == "es") return Listed(strings, HasPart(rest, "es") ? "es-ES" : "es-MX");
    for (const auto& info : strings.availableLocales()) {
        std::string offeredLanguage, offeredRest;
        Split(info.code, offeredLanguage, offeredRest);
        // The first offer in list order wins: "en-GB" gives "en-US" if that is the first English
        // listed.
        if (offeredLanguage == language) return info.code;
    }
    return {};
}

engine::Result<std::string> ChooseStartLocale(const engine::Localization& strings,
                                              const StartLocaleInputs& inputs) {
    if (inputs.commandLine) {
        if (std::string code = Listed(strings, *inputs.commandLine); !code.empty()) return code;
        std::string codes;
        for (const auto& info : strings.availableLocales())
            codes += (codes.empty() ? "" : ", ") + info.code;
        // An unknown code given by hand stops here with an error instead of falling through to the
        // other sources.
        return engine::Error("--locale: no language '" + *inputs.commandLine +
                             "'; languages: " + codes);
    }
    if (!inputs.stored.empty()) {
        if (std::string code = Listed(strings, inputs.stored); !code.empty()) return code;
        engine::Log::Warning("[Locale] stored language '", inputs.stored,
                             "' is not offered; choosing again");
    }
    if (inputs.windowed) {
        // A desktop language with no match gives way to the next: for "xx" then "ja", the result
        // is the Japanese offer if listed.
        for (const std::string& desktop : inputs.desktop)
            if (std::string code = MatchDesktopLocale(strings, desktop); !code.empty()) return code;
        return std::string("en-US");
    }
    return std::string("ko-KR");
}

bool ApplyStartLocale(engine::Localization& strings, const StartLocaleInputs& inputs,
                      std::string& error) {
    auto chosen = ChooseStartLocale(strings, inputs);
    if (!chosen) {
        error = chosen.error().message;
        return false;
    }
    // The choice is a code but SetLocale takes an identifier. The fixed fallbacks are not checked
    // against the list, so one that is not listed is passed on as it is.
    const auto* info = strings.FindLocaleByCode(chosen.value());
    strings.SetLocale(info ? info->identifier : chosen.value());
    engine::Log::Info("[Locale] playing in ", chosen.value());
    return true;
}
