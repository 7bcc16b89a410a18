#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "blessings/bless/bless_buff.h"
#include "core/data/bless_tag.h"

class ConditionData;

// The texts the blessing tooltip and the altar card are made of, apart from their views so
// they read the same everywhere.
namespace bless_info {

// The string table of the blessing names, descriptions and value lines.
inline constexpr std::string_view kTable = "Bless";
// Where the tag highlight names live ("UI_BlessingType_Highlight_<Tag>_Name").
inline constexpr std::string_view kHighlightTable = "LuStringTable";

// A description with the style markup of the tags the blessing does not carry taken out
// (the enclosed text stays), so only its own tags' passages stand out. Both forms count:
// "<PowerStyle>...</PowerStyle>" and "<style=PowerStyle>...</style>". A blessing with
// Oblivion keeps every style.
std::string StripInactiveTagStyles(std::string_view description, const std::set<BlessTag>& tags);

// The conditions the tooltip lists: with Oblivion every one in list order; otherwise, for each
// active tag in tag order, the first condition of that tag.
std::vector<const ConditionData*> ConditionsToShow(const ConditionList& conditions,
                                                   const std::set<BlessTag>& tags);

// One printed number per grade: baseValue + valuesByGrade[i], x 100 as a percentage.
std::vector<std::string> FormatValuesForUI(const ConditionData& condition);

// The value line's entry, "<prefix>_<grade>". A condition without a prefix of its own uses the
// shared lines "UI_Value" (or "UI_ValuePercent"), which print every grade and mark the
// current one.
std::string ValueLineKey(const ConditionData& condition, int grade);
// The tag caption's entry: the condition's own, else "UI_BlessingType_<Tag>_Name".
std::string TagCaptionKey(const ConditionData& condition);
// "UI_BlessingType_Highlight_<Tag>_Name".
std::string HighlightKey(BlessTag tag);

// A value line with its numbers put in ("{0}", "{1}", ...).
std::string FormatLine(std::string_view format, const std::vector<std::string>& values);

// Rich text reduced to plain lines for the altar card: "<br>", "<br/>" and "<br />" become
// line breaks, every other "<...>" goes.
std::string StripRichText(std::string_view text);

}  // namespace bless_info
