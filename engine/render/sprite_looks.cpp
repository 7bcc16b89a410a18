/*
 * Reads, stores and searches the table of procedural looks. Load hands a file's text to Parse,
 * which checks each entry through ReadLook, gathers the problems in one report, and returns a
 * table only if that report is empty. Set files an entry either in a map of exact names or in a
 * list of prefixes kept longest first, and Find relies on that order to stop at the first match.
 * Changes to a table's contents end in a new generation number from one shared counter, which
 * tells holders of a found look to search again.
 */
#include "engine/render/sprite_looks.h"

#include <algorithm>
#include <atomic>
#include <sstream>

#include "engine/render/hex_color.h"
#include "engine/util/content_reader.h"
#include "engine/util/json_record.h"
#include "engine/util/load_report.h"
#include "engine/util/read_file.h"

namespace engine {

namespace {

// Numbers start at 1 and are shared by all tables, so two tables do not show the same generation.
// The atomic counter keeps that true across threads.
uint64_t NextGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// ", got string \"blue\"": the value itself is worth showing for a look.
std::string Got(const Json& value) {
    std::string type(JsonTypeName(value));
    // Only scalars are quoted; an array or object is described by its type alone.
    if (value.is_string() || value.is_number() || value.is_boolean())
        return type + " " + ValueExcerpt(value);
    return type;
}

std::optional<Color> ReadColor(ContentReader& look, std::string_view field, const Json& value) {
    std::optional<Color> color;
    if (value.is_string()) color = ParseHexColor(value.get_ref<const std::string&>());
    // A value that is not a string and a string that does not parse both end here with the same
    // message.
    if (!color)
        look.FieldError(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Got(value));
    return color;
}

// Returns the number if it lies in range, else records an error on the field and returns nothing.
// minOpen excludes the lower bound itself: with min 0, minOpen true and max 4, a value of 0 is
// refused as not "above 0" while 4 is accepted.
std::optional<float> ReadNumber(ContentReader& look, std::string_view field, const Json& value,
                                float min, bool minOpen, float max) {
    std::ostringstream bounds;
    bounds << (minOpen ? "above " : "at least ") << min << " and at most " << max;
    if (!value.is_number()) {
        look.FieldError(field, "expected a number " + bounds.str() + ", got " + Got(value));
        return std::nullopt;
    }
    double d = value.get<double>();
    // The comparisons are negated so that a NaN, for which each of them is false, counts as out of
    // range.
    bool low = minOpen ? !(d > double(min)) : !(d >= double(min));
    if (low || !(d <= double(max))) {
        look.FieldError(field,
                        "expected a number " + bounds.str() + ", got " + ValueExcerpt(value));
        return std::nullopt;
    }
    return static_cast<float>(d);
}

void ReadScale(ContentReader& look, const Json& value, SpriteLook& out) {
    constexpr float kMaxScale = 64;
    if (value.is_number()) {
        if (auto s = ReadNumber(look, "scale", value, 0, true, kMaxScale)) out.scale = {*s, *s};
        return;
    }
    if (value.is_array() && value.size() == 2) {
        // Both parts are read before either is tested, so two bad numbers give two errors. For [1,
        // 0] only scale[1] is reported, and the scale stays as it was.
        auto x = ReadNumber(look, "scale[0]", value[0], 0, true, kMaxScale);
        auto y = ReadNumber(look, "scale[1]", value[1], 0, true, kMaxScale);
        if (x && y) out.scale = {*x, *y};
        return;
    }
    look.FieldError("scale", "expected a number or an array [x, y], got " + Got(value));
}

// Goes on after a bad field so that one run lists all the entry's problems, and gives up the look
// only at the end. Required fields are fetched as Optional too, which lets the messages here say
// what a missing one should contain.
std::optional<SpriteLook> ReadLook(const Json& entry, std::string source, std::string path,
                                   ContentReport& report) {
    ContentReader look(entry, std::move(source), std::move(path), report, "");
    if (!look.IsObject()) return std::nullopt;
    SpriteLook out;
    if (const Json* value = look.Field("shape", ContentReader::Optional)) {
        std::optional<SpriteShape> shape;
        if (value->is_string()) shape = SpriteShapeFromName(value->get_ref<const std::string&>());
        if (shape)
            out.shape = *shape;
        else
            look.FieldError("shape", "expected one of " + std::string(SpriteShapeNames()) +
                                         ", got " + Got(*value));
    } else {
        look.FieldError("shape", "missing (one of " + std::string(SpriteShapeNames()) + ")");
    }
    if (const Json* value = look.Field("fill", ContentReader::Optional)) {
        if (auto c = ReadColor(look, "fill", *value)) out.fill = *c;
    } else {
        look.FieldError("fill", "missing (a colour \"#rrggbb\")");
    }
    if (const Json* value = look.Field("outline", ContentReader::Optional))
        out.outline = ReadColor(look, "outline", *value);
    if (const Json* value = look.Field("letterColor", ContentReader::Optional))
        out.letterColor = ReadColor(look, "letterColor", *value);
    if (const Json* value = look.Field("letter", ContentReader::Optional)) {
        if (value->is_string())
            out.letter = value->get<std::string>();
        else
            look.FieldError("letter", "expected a string, got " + Got(*value));
    }
    if (const Json* value = look.Field("letterScale", ContentReader::Optional))
        if (auto v = ReadNumber(look, "letterScale", *value, 0, true, 4)) out.letterScale = *v;
    if (const Json* value = look.Field("thickness", ContentReader::Optional))
        if (auto v = ReadNumber(look, "thickness", *value, 0, true, 0.5f)) out.thickness = *v;
    if (const Json* value = look.Field("scale", ContentReader::Optional))
        ReadScale(look, *value, out);
    // Has to follow the last Field call, since a field not asked for by then is reported as
    // unknown.
    look.RejectUnreadFields();
    if (look.failed()) return std::nullopt;
    return out;
}

// Returns the complaint, or an empty string for a good name. In "Floor_*" the star is at 6 and the
// size is 7, so it passes, as does "*" alone. "a*b" and "**" are refused because their first star
// is not the last character.
std::string ValidateName(const std::string& name) {
    if (name.empty()) return "a sprite name must not be empty";
    size_t star = name.find('*');
    if (star != std::string::npos && star + 1 != name.size())
        return "'*' may only end a name (a prefix pattern such as \"Floor_*\")";
    return {};
}

}  // namespace

SpriteLooks::SpriteLooks() : generation_(NextGeneration()) {}

SpriteLooks::SpriteLooks(const SpriteLooks& other)
    : exact_(other.exact_),
      patterns_(other.patterns_),
      source_(other.source_),
      generation_(NextGeneration()) {}

SpriteLooks::SpriteLooks(SpriteLooks&& other) noexcept
    : exact_(std::move(other.exact_)),
      patterns_(std::move(other.patterns_)),
      source_(std::move(other.source_)),
      generation_(NextGeneration()) {
    // The source has lost its contents as well, so looks found in it before the move must be seen
    // as out of date.
    other.Touch();
}

SpriteLooks& SpriteLooks::operator=(const SpriteLooks& other) {
    // Self-assignment changes nothing, so the generation stays and found looks remain good.
    if (this != &other) {
        exact_ = other.exact_;
        patterns_ = other.patterns_;
        source_ = other.source_;
        Touch();
    }
    return *this;
}

SpriteLooks& SpriteLooks::operator=(SpriteLooks&& other) noexcept {
    if (this != &other) {
        exact_ = std::move(other.exact_);
        patterns_ = std::move(other.patterns_);
        source_ = std::move(other.source_);
        Touch();
        other.Touch();
    }
    return *this;
}

void SpriteLooks::Touch() {
    generation_ = NextGeneration();
}

Result<SpriteLooks> SpriteLooks::Parse(std::string_view json, std::string_view source) {
    Result<Json> parsed = ParseJson(json);
    if (!parsed) {
        return Error(std::string(source) + ": " + parsed.error().message,
                     ErrorKind::InvalidArgument);
    }
    // Every problem of the table is listed, and any of them refuses it whole: a half-read
    // table would draw some sprites as placeholders with no word why.
    ContentReport report;
    // The problems travel back to the caller inside the returned error.
    report.logLines = false;
    ContentReader top(parsed.value(), std::string(source), "", report, "");
    if (!top.IsObject()) return LoadErrorsToError(report.errors);
    const Json* looks = top.Field("looks", ContentReader::Optional);
    // Runs before the check for a missing "looks", so a misspelt key is reported together with the
    // absence it causes.
    top.RejectUnreadFields();
    if (!looks) {
        top.FieldError("looks", "missing (an object from sprite names to looks)");
        return LoadErrorsToError(report.errors);
    }
    if (!looks->is_object()) {
        top.FieldError("looks",
                       "expected an object from sprite names to looks, got " + Got(*looks));
        return LoadErrorsToError(report.errors);
    }

    SpriteLooks table;
    table.source_ = std::string(source);
    for (const auto& [name, entry] : looks->items()) {
        std::string path = JoinContentPath("looks", Excerpt(name));
        if (std::string bad = ValidateName(name); !bad.empty()) {
            report.Error(std::string(source) + ": " + path + ": " + bad);
            // A bad name skips its entry but not the loop, so problems in later entries are still
            // listed.
            continue;
        }
        if (auto look = ReadLook(entry, std::string(source), path, report))
            table.Set(name, std::move(*look));
    }
    if (report.HasErrors()) return LoadErrorsToError(report.errors);
    table.Touch();
    return table;
}

// A read failure keeps its original error kind, while a document that does not parse as JSON comes
// back as InvalidArgument. The path serves as the source label, so messages start with it.
Result<SpriteLooks> SpriteLooks::Load(const std::filesystem::path& file) {
    Result<std::string> text = ReadFile(file);
    if (!text) {
        return Error(file.string() + ": cannot read the sprite looks: " + text.error().message,
                     text.error().kind);
    }
    return Parse(text.value(), file.string());
}

// The trailing star chooses the container and is then removed, so patterns are stored and compared
// as bare prefixes. Adding a pattern can move the others in the vector, so a pointer from Find
// must not be used after a Set.
void SpriteLooks::Set(std::string nameOrPattern, SpriteLook look) {
    if (nameOrPattern.ends_with('*')) {
        nameOrPattern.pop_back();
        auto same = std::find_if(patterns_.begin(), patterns_.end(),
                                 [&](const Pattern& p) { return p.prefix == nameOrPattern; });
        if (same != patterns_.end()) {
            // The prefix is unchanged, so the entry can keep its place in the length order.
            same->look = std::move(look);
        } else {
            // Longest prefix first, so the first match is the most specific one.
            auto at = std::find_if(patterns_.begin(), patterns_.end(), [&](const Pattern& p) {
                // With prefixes of 12 and 0 characters in the list, one of 6 goes between them.
                // Equal lengths keep insertion order, which cannot affect Find: two different
                // prefixes of the same length never match the same name.
                return p.prefix.size() < nameOrPattern.size();
            });
            patterns_.insert(at, Pattern{std::move(nameOrPattern), std::move(look)});
        }
    } else {
        exact_.insert_or_assign(std::move(nameOrPattern), std::move(look));
    }
    Touch();
}

// The pointer refers to an entry inside the table; compare generation() before using a kept one
// again.
const SpriteLook* SpriteLooks::Find(std::string_view spriteName) const {
    auto it = exact_.find(spriteName);
    if (it != exact_.end()) return &it->second;
    for (const Pattern& pattern : patterns_)
        if (spriteName.starts_with(pattern.prefix)) return &pattern.look;
    return nullptr;
}

// Exact names come first in alphabetical order, then the patterns from the longest prefix to the
// shortest.
std::vector<std::string> SpriteLooks::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, look] : exact_)
        names.push_back(name);
    for (const Pattern& pattern : patterns_)
        names.push_back(pattern.prefix + "*");
    return names;
}

const SpriteLook& SpriteLooks::Placeholder() {
    // Built once on first use and kept until the program ends, so callers such as ResolveLook can
    // return it by reference.
    static const SpriteLook look = [] {
        SpriteLook l;
        l.shape = SpriteShape::Rect;
        l.fill = Color::FromRgba8(255, 0, 255);
        l.letter = "?";
        l.letterColor = Color::Black();
        return l;
    }();
    return look;
}

}  // namespace engine
