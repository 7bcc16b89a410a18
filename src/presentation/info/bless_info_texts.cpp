/*
 * Turns blessing and condition data into display strings and lists, with no state kept between
 * calls. A value line takes three steps: ValueLineKey names its entry, FormatValuesForUI prints
 * the numbers and FormatLine puts them into the braces. The two markup scanners share one walk: a
 * '<' and the next '>' bound a tag, and a '<' with no '>' after it is copied as plain text.
 */
#include "presentation/info/bless_info_texts.h"

#include <optional>

#include "combat/conditions/condition_data.h"
#include "presentation/bingo/tooltip_values.h"

namespace bless_info {

namespace {

// `at` must not exceed the text's length, since substr throws beyond it; a text shorter than the
// prefix just compares unequal.
bool StartsWith(std::string_view text, size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// "PowerStyle" -> Power; nothing for another name.
std::optional<BlessTag> StyleTag(std::string_view name) {
    constexpr std::string_view suffix = "Style";
    // The <= also turns away the bare word "Style", which has no tag name before the suffix.
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    return ParseEnum<BlessTag>(name.substr(0, name.size() - suffix.size()));
}

}  // namespace

std::string StripInactiveTagStyles(std::string_view description, const std::set<BlessTag>& tags) {
    if (tags.contains(BlessTag::Oblivion)) return std::string(description);
    // Names that are not a tag's style, such as "b" or "color=red", are never dropped.
    auto dropped = [&](std::string_view name) {
        std::optional<BlessTag> tag = StyleTag(name);
        return tag && !tags.contains(*tag);
    };
    std::string out;
    out.reserve(description.size());
    // Which "<style=...>" opens are open, and whether each was taken out, so their closes
    // follow them.
    std::vector<bool> styleOpens;
    // For a blessing without Power, "<PowerStyle>10</PowerStyle>%" becomes "10%". In nested
    // markup, "<style=PowerStyle>a<style=Other>b</style></style>" stacks true, then false; the
    // closes pop false, then true, which leaves "a<style=Other>b</style>".
    size_t i = 0;
    while (i < description.size()) {
        size_t end = description[i] == '<' ? description.find('>', i) : std::string_view::npos;
        if (end == std::string_view::npos) {
            out += description[i++];
            continue;
        }
        std::string_view tag = description.substr(i + 1, end - i - 1);
        bool drop = false;
        if (StartsWith(tag, 0, "style=")) {
            drop = dropped(tag.substr(6));
            styleOpens.push_back(drop);
        } else if (tag == "/style") {
            // A "/style" with no open before it stays in the text.
            if (!styleOpens.empty()) {
                drop = styleOpens.back();
                styleOpens.pop_back();
            }
        } else if (!tag.empty() && tag[0] == '/') {
            drop = dropped(tag.substr(1));
        } else {
            drop = dropped(tag);
        }
        if (!drop) out.append(description.substr(i, end - i + 1));
        i = end + 1;
    }
    return out;
}

// The result points at the list's own conditions, so it must not be used after they are gone. Null
// entries are skipped.
std::vector<const ConditionData*> ConditionsToShow(const ConditionList& conditions,
                                                   const std::set<BlessTag>& tags) {
    std::vector<const ConditionData*> shown;
    if (tags.contains(BlessTag::Oblivion)) {
        for (const auto& condition : conditions)
            if (condition) shown.push_back(condition.get());
        return shown;
    }
    for (BlessTag tag : tags)
        for (const auto& condition : conditions)
            if (condition && condition->possibleTag == tag) {
                shown.push_back(condition.get());
                break;
            }
    return shown;
}

std::vector<std::string> FormatValuesForUI(const ConditionData& condition) {
    std::vector<std::string> values;
    values.reserve(condition.valuesByGrade.size());
    for (float v : condition.valuesByGrade) {
        // The sum and the scaling are done in double, and rounding is left to FormatTooltipValue.
        // A base of 0.1 with a grade value of 0.05 gives about 15 as a percentage.
        double value = double(condition.baseValue) + double(v);
        if (condition.displayAsPercentage) value *= 100;
        values.push_back(FormatTooltipValue(value));
    }
    return values;
}

std::string ValueLineKey(const ConditionData& condition, int grade) {
    std::string prefix = condition.highlightKeyPrefix;
    // Without an own prefix, a percentage condition at grade 2 gives "UI_ValuePercent_2".
    if (prefix.empty()) prefix = condition.displayAsPercentage ? "UI_ValuePercent" : "UI_Value";
    return prefix + "_" + std::to_string(grade);
}

std::string TagCaptionKey(const ConditionData& condition) {
    if (!condition.tagDisplayName.empty()) return condition.tagDisplayName;
    return "UI_BlessingType_" + EnumName(condition.possibleTag) + "_Name";
}

std::string HighlightKey(BlessTag tag) {
    return "UI_BlessingType_Highlight_" + EnumName(tag) + "_Name";
}

// With the values "10" and "20", "{0}/{1}/{5}" becomes "10/20/". Braces that hold no number, such
// as "{}" or "{x}", are copied unchanged.
std::string FormatLine(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t end = format.find('}', i);
            if (end != std::string_view::npos && end > i + 1) {
                std::string_view digits = format.substr(i + 1, end - i - 1);
                // At most three digits keeps a usable index at 999 or below. For longer or
                // non-digit content the index may wrap, but `number` is false then and the index
                // is not used.
                bool number = digits.size() <= 3;
                size_t index = 0;
                for (char c : digits) {
                    number = number && c >= '0' && c <= '9';
                    index = index * 10 + size_t(c - '0');
                }
                if (number) {
                    // A grade beyond the values prints as nothing rather than as a brace.
                    if (index < values.size()) out += values[index];
                    i = end + 1;
                    continue;
                }
            }
        }
        out += format[i++];
    }
    return out;
}

// For example, "<b>A</b><br>B" becomes "A", a line break and "B".
std::string StripRichText(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (end == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        std::string_view tag = text.substr(i + 1, end - i - 1);
        if (tag == "br" || tag == "br/" || tag == "br /") out += '\n';
        i = end + 1;
    }
    return out;
}

}  // namespace bless_info
