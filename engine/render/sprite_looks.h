#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite_look.h"
#include "engine/util/result.h"

namespace engine {

// The table that turns sprite names into procedural looks, read from a JSON file:
//
//   {
//     "_note": "keys starting with '_' are comments, here and inside entries",
//     "looks": {
//       "Square":   { "shape": "rect", "fill": "#9aa0a6", "outline": "#2b2d30" },
//       "Player_*": { "shape": "circle", "fill": "#3c78dc", "outline": "#101830",
//                     "letter": "@", "letterColor": "#ffffff", "scale": 0.8 },
//       "Wall_*":   { "shape": "rect", "fill": "#5a5048", "letter": "벽",
//                     "scale": [1, 1.25] }
//     }
//   }
//
// Entry fields: "shape" (required: rect, circle, diamond, triangle, wedge, hexagon, ring,
// cross, none), "fill" (required colour), "outline", "letterColor" (colours), "letter"
// (UTF-8 text), "letterScale" (0 < s <= 4, default 0.7), "scale" (a number or [x, y],
// each > 0, default 1), "thickness" (0 < t <= 0.5, default 0.25). Colours are "#rrggbb"
// or "#rrggbbaa". Unknown fields are errors, so a misspelt key does not pass unnoticed.
//
// A name ending in '*' is a pattern matching every name with that prefix ("*" alone
// matches everything). Find prefers an exact name, then the longest matching prefix.
class SpriteLooks {
  public:
    SpriteLooks();
    // A copy or a moved-to table takes a generation of its own, so looks found in
    // another table are never mistaken for its own.
    SpriteLooks(const SpriteLooks& other);
    SpriteLooks(SpriteLooks&& other) noexcept;
    SpriteLooks& operator=(const SpriteLooks& other);
    SpriteLooks& operator=(SpriteLooks&& other) noexcept;
    ~SpriteLooks() = default;

    // Every problem of the document, one line each, naming `source`, the entry and the
    // field ("sprite_looks.json: looks.Floor_*.fill: expected ..."). A table with any
    // problem is refused whole.
    static Result<SpriteLooks> Parse(std::string_view json, std::string_view source);
    static Result<SpriteLooks> Load(const std::filesystem::path& file);

    // Adds or replaces an entry (a name or a pattern ending in '*').
    void Set(std::string nameOrPattern, SpriteLook look);
    // Null when no entry matches.
    const SpriteLook* Find(std::string_view spriteName) const;
    // Entries the table holds, patterns with their '*'.
    std::vector<std::string> Names() const;
    size_t size() const { return exact_.size() + patterns_.size(); }

    // The file or label the table was read from; empty for one built in code.
    const std::string& source() const { return source_; }
    // Changes whenever the table does (and differs between tables), so a renderer can
    // keep the look it found until then.
    uint64_t generation() const { return generation_; }

    // What a name without a look draws as: a magenta square with a "?".
    static const SpriteLook& Placeholder();

  private:
    struct Pattern {
        std::string prefix;
        SpriteLook look;
    };

    void Touch();

    std::map<std::string, SpriteLook, std::less<>> exact_;
    std::vector<Pattern> patterns_;  // longest prefix first
    std::string source_;
    uint64_t generation_ = 0;
};

}  // namespace engine
