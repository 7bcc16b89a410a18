#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/util/result.h"

namespace engine {

// One animation strip of a sheet: a row of equal frames played at their own rate.
struct SheetStrip {
    std::string name;
    // Animator states this strip plays besides its own name (compared ignoring case).
    std::vector<std::string> states;
    int row = 0;
    int frames = 1;
    float fps = 8;
    // A strip that does not loop holds its last frame.
    bool loop = true;
    // Art pixel (from the frame's top left) that sits on the object's position.
    Vec2 pivot;

    // The frame shown `seconds` into the strip.
    int FrameAt(double seconds) const;
};

// The pixel art of one sprite name: a PNG of frameSize frames, a row per strip.
struct SpriteSheet {
    std::string look;
    std::string image;  // the PNG's path
    uint32_t imageId = 0;
    Int2 frameSize{16, 16};
    // Art pixels on each side that keep their size when the picture fills a rectangle (a
    // nine-slice panel, button or bar: corners as drawn, edges and middle stretched); 0 for
    // a picture drawn as it is.
    int border = 0;
    std::vector<SheetStrip> strips;

    // "idle" when there is one, else the first strip.
    const SheetStrip& DefaultStrip() const;
    // The strip that lists `state` or is named after it; null when none does.
    const SheetStrip* StripForState(std::string_view state) const;
    const SheetStrip* Strip(std::string_view name) const;
    // Picture pixels of one frame.
    Rect FrameSource(const SheetStrip& strip, int frame) const;
};

// Every sprite sheet tools/pixel-art drew, read from the index it writes beside them:
//
//   { "pixelsPerUnit": 16,
//     "looks": { "Player_Warrior": { "image": "Player_Warrior.png", "frameSize": [16, 16],
//       "border": 0,
//       "strips": { "idle": { "row": 0, "frames": 2, "fps": 4, "loop": true,
//                             "pivot": [8, 8], "states": ["Idle"] } } } } }
//
// Problems name the file and the field; a sheet whose PNG is missing is an error too.
class SpriteSheets {
  public:
    // Art pixels per world unit: one cell is pixelsPerUnit art pixels wide.
    static constexpr float kPixelsPerUnit = 16;
    static constexpr const char* kIndexFile = "art.json";

    static Result<SpriteSheets> Parse(std::string_view json, const std::filesystem::path& folder,
                                      std::string_view source);
    // kIndexFile in `folder`.
    static Result<SpriteSheets> Load(const std::filesystem::path& folder);

    const SpriteSheet* Find(std::string_view look) const;
    std::vector<std::string> Names() const;
    size_t size() const { return sheets_.size(); }
    bool empty() const { return sheets_.empty(); }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::map<std::string, SpriteSheet, std::less<>>& sheets() const { return sheets_; }

  private:
    std::map<std::string, SpriteSheet, std::less<>> sheets_;
    float pixelsPerUnit_ = kPixelsPerUnit;
};

}  // namespace engine
