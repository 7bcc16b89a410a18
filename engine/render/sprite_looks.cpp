#include "engine/render/sprite_looks.h"

#include <algorithm>
#include <atomic>
#include <sstream>

#include "engine/render/hex_color.h"
#include "engine/util/json_record.h"
#include "engine/util/read_file.h"

namespace engine {

namespace {

uint64_t NextGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

bool IsNote(std::string_view key) {
    return key.starts_with('_');
}

// Collects the problems of one document, each prefixed with the source and the path.
class Problems {
  public:
    explicit Problems(std::string_view source) : source_(source) {}

    void Add(const std::string& path, const std::string& message) {
        lines_.push_back(source_ + ": " + path + ": " + message);
    }
    bool empty() const { return lines_.empty(); }
    size_t count() const { return lines_.size(); }
    Error ToError() const {
        std::string joined;
        for (const std::string& line : lines_) {
            if (!joined.empty()) joined += '\n';
            joined += line;
        }
        return Error(joined, ErrorKind::InvalidArgument);
    }

  private:
    std::string source_;
    std::vector<std::string> lines_;
};

std::string Got(const Json& value) {
    std::string type(JsonTypeName(value));
    if (value.is_string() || value.is_number() || value.is_boolean())
        return type + " " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return type;
}

std::optional<Color> ReadColor(const Json& value, const std::string& path, Problems& problems) {
    std::optional<Color> color;
    if (value.is_string()) color = ParseHexColor(value.get_ref<const std::string&>());
    if (!color)
        problems.Add(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Got(value));
    return color;
}

std::optional<float> ReadNumber(const Json& value, float min, bool minOpen, float max,
                                const std::string& path, Problems& problems) {
    std::ostringstream bounds;
    bounds << (minOpen ? "above " : "at least ") << min << " and at most " << max;
    if (!value.is_number()) {
        problems.Add(path, "expected a number " + bounds.str() + ", got " + Got(value));
        return std::nullopt;
    }
    double d = value.get<double>();
    bool low = minOpen ? !(d > double(min)) : !(d >= double(min));
    if (low || !(d <= double(max))) {
        problems.Add(path, "expected a number " + bounds.str() + ", got " + value.dump());
        return std::nullopt;
    }
    return static_cast<float>(d);
}

void ReadScale(const Json& value, SpriteLook& look, const std::string& path, Problems& problems) {
    constexpr float kMaxScale = 64;
    if (value.is_number()) {
        if (auto s = ReadNumber(value, 0, true, kMaxScale, path, problems)) look.scale = {*s, *s};
        return;
    }
    if (value.is_array() && value.size() == 2) {
        auto x = ReadNumber(value[0], 0, true, kMaxScale, path + "[0]", problems);
        auto y = ReadNumber(value[1], 0, true, kMaxScale, path + "[1]", problems);
        if (x && y) look.scale = {*x, *y};
        return;
    }
    problems.Add(path, "expected a number or an array [x, y], got " + Got(value));
}

std::optional<SpriteLook> ReadLook(const Json& entry, const std::string& path, Problems& problems) {
    if (!entry.is_object()) {
        problems.Add(path, "expected an object, got " + Got(entry));
        return std::nullopt;
    }
    const size_t problemsBefore = problems.count();
    SpriteLook look;
    if (!entry.contains("shape"))
        problems.Add(path + ".shape", "missing (one of " + std::string(SpriteShapeNames()) + ")");
    if (!entry.contains("fill")) problems.Add(path + ".fill", "missing (a colour \"#rrggbb\")");

    for (const auto& [key, value] : entry.items()) {
        std::string field = path + "." + key;
        if (key == "shape") {
            std::optional<SpriteShape> shape;
            if (value.is_string()) shape = SpriteShapeFromName(value.get_ref<const std::string&>());
            if (shape) {
                look.shape = *shape;
            } else {
                problems.Add(field, "expected one of " + std::string(SpriteShapeNames()) +
                                        ", got " + Got(value));
            }
        } else if (key == "fill") {
            if (auto c = ReadColor(value, field, problems)) look.fill = *c;
        } else if (key == "outline") {
            look.outline = ReadColor(value, field, problems);
        } else if (key == "letterColor") {
            look.letterColor = ReadColor(value, field, problems);
        } else if (key == "letter") {
            if (value.is_string()) {
                look.letter = value.get<std::string>();
            } else {
                problems.Add(field, "expected a string, got " + Got(value));
            }
        } else if (key == "letterScale") {
            if (auto s = ReadNumber(value, 0, true, 4, field, problems)) look.letterScale = *s;
        } else if (key == "thickness") {
            if (auto t = ReadNumber(value, 0, true, 0.5f, field, problems)) look.thickness = *t;
        } else if (key == "scale") {
            ReadScale(value, look, field, problems);
        } else if (!IsNote(key)) {
            problems.Add(field,
                         "unknown field (known: shape, fill, outline, letter, letterColor, "
                         "letterScale, scale, thickness)");
        }
    }
    if (problems.count() != problemsBefore) return std::nullopt;
    return look;
}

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
    other.Touch();
}

SpriteLooks& SpriteLooks::operator=(const SpriteLooks& other) {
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
    Problems problems(source);
    Result<Json> parsed = ParseJson(json);
    if (!parsed) {
        return Error(std::string(source) + ": " + parsed.error().message,
                     ErrorKind::InvalidArgument);
    }
    const Json& document = parsed.value();
    if (!document.is_object()) {
        problems.Add("(top level)", "expected an object with \"looks\", got " + Got(document));
        return problems.ToError();
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "looks" && !IsNote(key)) problems.Add(key, "unknown field (known: looks)");
    }
    auto looks = document.find("looks");
    if (looks == document.end()) {
        problems.Add("looks", "missing (an object from sprite names to looks)");
        return problems.ToError();
    }
    if (!looks->is_object()) {
        problems.Add("looks", "expected an object from sprite names to looks, got " + Got(*looks));
        return problems.ToError();
    }

    SpriteLooks table;
    table.source_ = std::string(source);
    for (const auto& [name, entry] : looks->items()) {
        std::string path = "looks." + name;
        if (std::string bad = ValidateName(name); !bad.empty()) {
            problems.Add(path, bad);
            continue;
        }
        if (auto look = ReadLook(entry, path, problems)) table.Set(name, std::move(*look));
    }
    if (!problems.empty()) return problems.ToError();
    table.Touch();
    return table;
}

Result<SpriteLooks> SpriteLooks::Load(const std::filesystem::path& file) {
    Result<std::string> text = ReadFile(file);
    if (!text) {
        return Error(file.string() + ": cannot read the sprite looks: " + text.error().message,
                     text.error().kind);
    }
    return Parse(text.value(), file.string());
}

void SpriteLooks::Set(std::string nameOrPattern, SpriteLook look) {
    if (nameOrPattern.ends_with('*')) {
        nameOrPattern.pop_back();
        auto same = std::find_if(patterns_.begin(), patterns_.end(),
                                 [&](const Pattern& p) { return p.prefix == nameOrPattern; });
        if (same != patterns_.end()) {
            same->look = std::move(look);
        } else {
            // Longest prefix first, so the first match is the most specific one.
            auto at = std::find_if(patterns_.begin(), patterns_.end(), [&](const Pattern& p) {
                return p.prefix.size() < nameOrPattern.size();
            });
            patterns_.insert(at, Pattern{std::move(nameOrPattern), std::move(look)});
        }
    } else {
        exact_.insert_or_assign(std::move(nameOrPattern), std::move(look));
    }
    Touch();
}

const SpriteLook* SpriteLooks::Find(std::string_view spriteName) const {
    auto it = exact_.find(spriteName);
    if (it != exact_.end()) return &it->second;
    for (const Pattern& pattern : patterns_)
        if (spriteName.starts_with(pattern.prefix)) return &pattern.look;
    return nullptr;
}

std::vector<std::string> SpriteLooks::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, look] : exact_)
        names.push_back(name);
    for (const Pattern& pattern : patterns_)
        names.push_back(pattern.prefix + "*");
    return names;
}

const SpriteLook& SpriteLooks::Placeholder() {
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
