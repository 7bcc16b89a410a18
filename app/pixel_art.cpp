/*
 * Walks the content's JSON for the sprite names it uses, hands loaded sheets to the sprite pass,
 * and draws an image of all sheets for inspection. LoadPixelArt tolerates a failed load: it logs a
 * warning, and the name check still runs. WriteContactSheet treats the same failure as an error,
 * since it has nothing else to draw. It measures every row first, then draws the rows in the same
 * order with the same arithmetic, so the two loops must change together.
 */
#include "app/pixel_art.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string_view>

#include "combat/player/charge_bar_controller.h"
#include "engine/core/runtime.h"
#include "engine/platform/sdl/sdl_offscreen_renderer.h"
#include "engine/render/sheet_painter.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_sheet.h"
#include "engine/util/json_record.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"
#include "world/room/spawn_marker_overlay.h"

namespace tessera {

namespace {

// The fields through which content names a sprite: renderers, item icons, interface icons
// and the looks a component swaps in.
bool NamesASprite(std::string_view key) {
    // The suffix test is case-sensitive: "hitSprite" counts, "sprites" does not.
    return key == "sprite" || key == "itemIcon" || key == "icon" || key.ends_with("Sprite");
}

// Searches to any depth and adds to `out`. A matching key whose value is not a string is searched
// like any other, so an object under "icon" still yields the names inside it, while bare strings
// in an array yield none.
void CollectSprites(const engine::Json& json, std::set<std::string>& out) {
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (NamesASprite(key) && value.is_string()) {
                // An empty name is dropped here, or it would be reported as a sprite without art.
                if (!value.get_ref<const std::string&>().empty())
                    out.insert(value.get<std::string>());
            } else {
                CollectSprites(value, out);
            }
        }
    } else if (json.is_array()) {
        for (const engine::Json& value : json)
            CollectSprites(value, out);
    }
}

constexpr int kZoom = 4;
constexpr int kLabelWidth = 260;
constexpr int kGap = 4;
constexpr float kLabelHeight = 14;

}  // namespace

std::filesystem::path ArtFolder() {
    // A variable set to nothing counts as unset, and the folder compiled in is used.
    if (const char* env = std::getenv("TESSERA_ART_DIR"); env && *env) return env;
    return TESSERA_ART_DIR;
}

std::vector<std::string> SpriteNamesInContent(const std::filesystem::path& contentRoot) {
    std::set<std::string> names;
    std::error_code ec;
    // The error-code overloads keep a missing or unreadable folder from throwing: the walk stops
    // and the names gathered so far are kept. For a missing root those are just the ones added
    // after the loop.
    for (auto it = std::filesystem::recursive_directory_iterator(contentRoot, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // The looks table only describes names; it is not where the content uses them.
        if (it->path().filename() == "sprite_looks.json") continue;
        auto text = engine::ReadFile(it->path());
        // A file that cannot be read or parsed adds no names and does not stop the walk.
        if (!text) continue;
        auto json = engine::ParseJson(text.value());
        if (json) CollectSprites(json.value(), names);
    }
    // Looks the code draws by name without any content file naming them.
    for (const char* name :
         {SpawnMarkerOverlay::kPlayerSpawnSprite, SpawnMarkerOverlay::kEnemySpawnSprite,
          ChargeBarController::kBackSprite, ChargeBarController::kFillSprite})
        names.insert(name);
    return {names.begin(), names.end()};
}

void LoadPixelArt(engine::Runtime& runtime, const std::filesystem::path& artFolder,
                  const std::filesystem::path& contentRoot) {
    auto& sprites = runtime.Service<engine::SpriteDrawSystem>();
    auto sheets = engine::SpriteSheets::Load(artFolder);
    if (!sheets) {
        engine::Log::Warning("[SpriteDraw] no pixel art, every sprite draws its procedural look: ",
                             sheets.error().message);
    } else {
        sprites.SetSheets(std::move(sheets).value());
    }
    // Comes after SetSheets so that the check sees the sheets just loaded.
    sprites.WarnLooksWithoutArt(SpriteNamesInContent(contentRoot));
}

int WriteContactSheet(const std::filesystem::path& artFolder, const std::filesystem::path& file,
                      std::ostream& err) {
    auto loaded = engine::SpriteSheets::Load(artFolder);
    if (!loaded) {
        err << "tessera: " << loaded.error().message << "\n";
        return 1;
    }
    const engine::SpriteSheets& sheets = loaded.value();
    int width = kLabelWidth, height = kGap;
    for (const auto& [name, sheet] : sheets.sheets()) {
        for (const engine::SheetStrip& strip : sheet.strips) {
            // The widest strip sets the width: four frames of 16 art pixels need 260 + 4 * (64 +
            // 4) = 532.
            width =
                std::max(width, kLabelWidth + strip.frames * (sheet.frameSize.x * kZoom + kGap));
            // A row is never shorter than its label: art 3 pixels high zooms to 12, so 14 is used,
            // plus the gap.
            height += std::max(sheet.frameSize.y * kZoom, int(kLabelHeight)) + kGap;
        }
    }
    auto renderer = engine::MakeOffscreenRenderer(width + kGap, height);
    if (!renderer) {
        err << "tessera: no offscreen renderer for the contact sheet\n";
        return 1;
    }
    // The palette's darkest colour around, worn stone behind each frame: outlines and dark
    // floors both read.
    renderer->Clear(engine::Color::FromRgba8(0x14, 0x0c, 0x1c));
    float y = kGap;
    for (const auto& [name, sheet] : sheets.sheets()) {
        for (const engine::SheetStrip& strip : sheet.strips) {
            float rowHeight = float(std::max(sheet.frameSize.y * kZoom, int(kLabelHeight)));
            renderer->DrawText(name + " " + strip.name, {float(kGap), y}, kLabelHeight,
                               engine::Color::FromRgba8(0xde, 0xee, 0xd6));
            for (int frame = 0; frame < strip.frames; ++frame) {
                engine::SheetPlacement placement;
                float left = float(kLabelWidth + frame * (sheet.frameSize.x * kZoom + kGap));
                // The pivot is in art pixels and grows with the zoom: {8, 16} puts the anchor 32
                // and 64 pixels from the frame's corner.
                placement.anchor = {left + strip.pivot.x * kZoom, y + strip.pivot.y * kZoom};
                placement.artPixel = kZoom;
                // The backing goes down before the frame, or it would cover it.
                renderer->FillRect(
                    {left, y, float(sheet.frameSize.x * kZoom), float(sheet.frameSize.y * kZoom)},
                    engine::Color::FromRgba8(0x75, 0x71, 0x61));
                engine::SheetPainter::Paint(*renderer, sheet, strip, frame, placement,
                                            engine::Color::White());
            }
            y += rowHeight + kGap;
        }
    }
    if (!renderer->SaveScreenshot(file)) {
        err << "tessera: the contact sheet " << file.string() << " could not be written\n";
        return 1;
    }
    std::cout << "tessera: contact sheet of " << sheets.size() << " sprites written to "
              << file.string() << "\n";
    return 0;
}

}  // namespace tessera
