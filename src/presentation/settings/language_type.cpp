/*
 * Maps a LanguageType to its locale code by using the enum value as an array index.
 */
#include "presentation/settings/language_type.h"

#include <stdexcept>
#include <string>

namespace {

// Order must follow the enum: German = 8 reads "de-DE". A missing entry would still compile and
// yield an empty code.
constexpr std::string_view kLocaleCodes[kLanguageTypeCount] = {
    "ko-KR", "en-US", "ja-JP", "zh-CN", "zh-TW", "pt-BR",
    "ru-RU", "es-MX", "de-DE", "fr-FR", "es-ES",
};

}  // namespace

std::string_view GetLocaleCode(LanguageType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kLanguageTypeCount)
        throw std::out_of_range("type: no locale code for LanguageType " + std::to_string(index));
    return kLocaleCodes[index];
}
