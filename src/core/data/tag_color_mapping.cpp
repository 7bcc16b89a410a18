/*
 * Reads the tag colours from JSON, finds a colour by tag and registers a text style for each
 * coloured tag. Pairs stay in file order, repeats included, and both the lookup and the
 * registration take a tag's first pair, so the two agree.
 */
#include "core/data/tag_color_mapping.h"

#include <set>

#include "core/data/record_reader.h"
#include "engine/render/hex_color.h"
#include "engine/ui/rich_text.h"
#include "engine/util/text.h"

engine::Color TagColorMapping::GetColorByTag(BlessTag tag) const {
    for (const TagColorPair& pair : tagColors)
        if (pair.tag == tag) return pair.color;
    return engine::Color::Clear();
}

void RegisterTagTextStyles(const TagColorMapping& mapping, engine::ui::TextStyleSheet& styles) {
    std::set<BlessTag> done;
    // The first pair of a tag wins, as it does for the board's colours.
    for (const TagColorPair& pair : mapping.tagColors)
        if (done.insert(pair.tag).second)
            styles.Register(EnumName(pair.tag) + "Style", {pair.color, false});
}

std::shared_ptr<TagColorMapping> ReadTagColors(const engine::Json& document,
                                               const std::string& source, DataLoadReport& report) {
    RecordReader top(document, source, "", report, "");
    // Null is returned only for a document that is not an object; without a usable list the result
    // is a mapping with no pairs.
    if (!top.IsObject()) return nullptr;
    auto mapping = std::make_shared<TagColorMapping>();
    std::set<BlessTag> seen;
    if (const engine::Json* pairs = top.Array("tagColors", RecordReader::Required)) {
        for (size_t i = 0; i < pairs->size(); ++i) {
            RecordReader record((*pairs)[i], source, "tagColors[" + std::to_string(i) + "]", report,
                                "tag");
            if (!record.IsObject()) continue;
            TagColorPair pair;
            // A pair dropped here or below also skips WarnUnreadFields, so its unread fields add
            // no warnings.
            if (!record.ReadEnum("tag", pair.tag, RecordReader::Required)) continue;
            std::string text;
            if (!record.Read("color", text, RecordReader::Required)) continue;
            std::optional<engine::Color> color = engine::ParseHexColor(text);
            if (!color) {
                record.FieldError(
                    "color", "expected \"#rrggbb\" or \"#rrggbbaa\", got " + engine::Quoted(text));
                continue;
            }
            pair.color = *color;
            // A tag counts as seen only once its colour has parsed: after a "Power" pair with a
            // bad colour, a later good "Power" pair is the first one and gets no warning.
            if (!seen.insert(pair.tag).second)
                record.FieldWarning("tag", "repeated tag " + std::string(EnumName(pair.tag)) +
                                               "; the first pair is used");
            record.WarnUnreadFields();
            mapping->tagColors.push_back(pair);
        }
    }
    top.WarnUnreadFields();
    return mapping;
}
