#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/bless_tag.h"
#include "core/data/data_load_report.h"
#include "engine/math/color.h"
#include "engine/util/json_record.h"

namespace engine::ui {
class TextStyleSheet;
}

// The colour the board views paint a blessing tag in.
struct TagColorPair {
    BlessTag tag = BlessTag::Power;
    engine::Color color;
};

class TagColorMapping {
  public:
    std::vector<TagColorPair> tagColors;

    // The colour of the first pair with the tag; transparent black (all zero) without one.
    engine::Color GetColorByTag(BlessTag tag) const;
};

// Reads "core/tag_colors.json": { "tagColors": [ { "tag": "Power", "color": "#e05050" } ] }.
// A colour is "#rrggbb" or "#rrggbbaa". A pair with an unknown tag or a bad colour is
// reported and left out; a repeated tag is kept with a warning (the first one is used).
std::shared_ptr<TagColorMapping> ReadTagColors(const engine::Json& document,
                                               const std::string& source, DataLoadReport& report);

// Gives every tag with a colour its text style, "<Tag>Style" ("PowerStyle", "TimeStyle", ...)
// in that colour, so blessing texts can mark a passage with the tag it belongs to.
void RegisterTagTextStyles(const TagColorMapping& mapping, engine::ui::TextStyleSheet& styles);
