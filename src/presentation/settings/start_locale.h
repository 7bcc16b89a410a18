#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/util/result.h"

namespace engine {
class Localization;
}

// What the language of a start is chosen from.
struct StartLocaleInputs {
    std::optional<std::string> commandLine;  // --locale, for this run only
    std::string stored;                      // the "SelectedLocale" preference; empty: none
    std::vector<std::string> desktop;        // the desktop's languages, most wanted first
    bool windowed = false;
};

// The listed locale's code a start plays in: --locale, else the stored choice, else (in a
// window) the first desktop language the game offers, else English in a window and Korean
// headless (so a headless run reads the same on every machine). A --locale the game does
// not offer is an error listing the codes; a stored code it no longer offers is skipped.
engine::Result<std::string> ChooseStartLocale(const engine::Localization& strings,
                                              const StartLocaleInputs& inputs);

// The offered code a desktop language stands for ("ja" -> "ja-JP", "zh-HK" -> "zh-TW",
// "es-AR" -> "es-MX"); empty when none.
std::string MatchDesktopLocale(const engine::Localization& strings, const std::string& desktop);

// Chooses and selects the start's locale on the runtime's localization; false (after
// writing the problem to `error`) for an unknown --locale.
bool ApplyStartLocale(engine::Localization& strings, const StartLocaleInputs& inputs,
                      std::string& error);
