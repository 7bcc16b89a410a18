/*
 * Turns a request for a number into a row of glyph sprites and plays it on a pooled view.
 * ShowNumber leads the way: BuildRow picks glyph indices, spriteLookup_ turns them into sprite
 * names and ResolveMotion chooses the movement. LoadGlyphs must have filled the lookup first,
 * since BuildRow uses only indices found there. From waking until destruction the manager is
 * offered to other code as IDamageNumbers.
 */
#include "presentation/feedback/damage_number_manager.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/util/log.h"
#include "presentation/feedback/damage_number_view.h"

namespace {

// The glyph index of a sprite name: the name with every prefix removed, as a whole number.
std::optional<int> GlyphIndex(std::string name) {
    const std::string prefix = DamageNumberManager::kGlyphPrefix;
    // Searches again after each removal, so a repeated prefix goes too: "NumberText_12" leaves
    // "12".
    for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix))
        name.erase(at, prefix.size());
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // from_chars stops at the first character that isn't part of the number, so the end check is
    // what rejects a name such as "12b".
    if (error != std::errc() || end != name.data() + name.size() || name.empty())
        return std::nullopt;
    return value;
}

}  // namespace

// A glyph is the base plus the digit, so a critical 7 is 10 + 7 = 17. Each style takes ten
// indices; Shield starts at 100, clear of the symbols at 90 to 92.
int DamageNumberManager::StyleDigitBase(DamageNumberStyle style) {
    switch (style) {
        case DamageNumberStyle::Normal:
            return 0;
        case DamageNumberStyle::Critical:
            return 10;
        case DamageNumberStyle::Pink:
            return 20;
        case DamageNumberStyle::Cyan:
            return 30;
        case DamageNumberStyle::Lime:
            return 40;
        case DamageNumberStyle::Purple:
            return 50;
        case DamageNumberStyle::Yellow:
            return 60;
        case DamageNumberStyle::PlayerDamage:
            return 70;
        case DamageNumberStyle::Heal:
            return 80;
        case DamageNumberStyle::Shield:
            return 100;
    }
    // Reached by a value that has no case above; BuildRow treats it as unsupported.
    return -1;
}

void DamageNumberManager::OnSingletonAwake() {
    engine::SortingLayers::Define(kSortingLayer, kSortingLayerOrder);
    rowBuffer_.reserve(16);
    spriteBuffer_.reserve(16);
    LoadGlyphs();
    for (int i = 0; i < preloadCount; ++i)
        views_.Add(MakeView());
    // Comes last, so the glyphs and the preloaded views are ready before anyone can find the
    // service.
    engine::Runtime::Current().Service<GameServices>().Provide<IDamageNumbers>(*this, *this);
}

void DamageNumberManager::OnSingletonDestroy() {
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IDamageNumbers>(*this);
}

// Names given directly come first, and the looks table is read only when none of them parsed. When
// two names share an index, try_emplace keeps the first.
void DamageNumberManager::LoadGlyphs() {
    spriteLookup_.clear();
    for (const std::string& name : directSpriteSources)
        if (auto index = GlyphIndex(name)) spriteLookup_.try_emplace(*index, name);
    // The path only switches this search on by not being empty; the names come from the looks
    // table, and the path's text appears just in the warning.
    if (spriteLookup_.empty() && !resourcesSpritePath.empty())
        if (auto* looks = engine::Runtime::Current().TryService<engine::SpriteDrawSystem>())
            for (const std::string& name : looks->looks().Names())
                if (name.starts_with(kGlyphPrefix) && !name.ends_with("*"))
                    if (auto index = GlyphIndex(name)) spriteLookup_.try_emplace(*index, name);
    if (spriteLookup_.empty())
        engine::Log::Warning(
            "[DamageNumberManager] NumberText sprite lookup is empty. Checked direct list and "
            "Resources path '",
            resourcesSpritePath, "'.");
}

DamageNumberView* DamageNumberManager::MakeView() {
    engine::GameObject& object =
        engine::Runtime::Current().CreateGameObject("DamageNumber", &gameObject());
    auto& view = object.AddComponent<DamageNumberView>();
    view.Initialize(this);
    // A new view stays hidden while it waits in the pool.
    object.SetActive(false);
    return &view;
}

DamageNumberView* DamageNumberManager::TakeView() {
    DamageNumberView* view = views_.Take([this] { return MakeView(); });
    return view;
}

void DamageNumberManager::Release(DamageNumberView* view) {
    views_.Release(view);
}

// A critical 250 with a minus gives 91, 12, 15, 10: the sign, then 10 + 2, 10 + 5 and 10 + 0.
std::vector<int> DamageNumberManager::BuildRow(const DamageNumberRequest& request) const {
    std::vector<int> row;
    if (spriteLookup_.empty()) return row;
    // A bare zero shows nothing unless a symbol, the shield icon or ForceShow asks for it.
    if (request.Value == 0 && request.Symbol == DamageNumberSymbol::None &&
        !request.AppendShieldIcon && !request.ForceShow)
        return row;
    const int base = StyleDigitBase(request.Style);
    if (base < 0) {
        engine::Log::Warning("[DamageNumberManager] Unsupported damage number style: ",
                             static_cast<int>(request.Style));
        return row;
    }
    // The sign comes from Symbol alone; a negative Value without one shows just its digits. A sign
    // whose glyph isn't loaded is left out.
    if (request.Symbol == DamageNumberSymbol::Minus && HasGlyph(MinusSpriteIndex))
        row.push_back(MinusSpriteIndex);
    if (request.Symbol == DamageNumberSymbol::Plus && HasGlyph(PlusSpriteIndex))
        row.push_back(PlusSpriteIndex);
    // In 64 bits: the smallest int has no positive twin in 32.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(request.Value));
    // An int has at most ten digits, so the buffer can't run out and the error can be ignored.
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, magnitude);
    (void)error;
    for (const char* c = digits; c != end; ++c) {
        const int glyph = base + (*c - '0');
        // A digit without a glyph falls back to the style's zero, and is left out if that is
        // missing too.
        if (HasGlyph(glyph))
            row.push_back(glyph);
        else if (HasGlyph(base))
            row.push_back(base);
    }
    if (request.AppendShieldIcon && HasGlyph(ShieldSpriteIndex)) row.push_back(ShieldSpriteIndex);
    return row;
}

// The most specific defined motion wins: the request's own, then the style's, then the manager's
// default, then the built-in one.
DamageNumberMotion DamageNumberManager::ResolveMotion(const DamageNumberRequest& request) const {
    if (request.MotionSettings.IsDefined()) return request.MotionSettings;
    // An undefined override is passed over, so a later entry for the same style can still apply.
    for (const StyleMotionOverride& entry : styleMotionOverrides)
        if (entry.Style == request.Style && entry.Motion.IsDefined()) return entry.Motion;
    if (defaultMotion.IsDefined()) return defaultMotion;
    return DamageNumberMotion::Default();
}

void DamageNumberManager::ShowNumber(const DamageNumberRequest& request) {
    rowBuffer_ = BuildRow(request);
    // Returns before a view is taken, so an empty request costs the pool nothing.
    if (rowBuffer_.empty()) return;
    spriteBuffer_.clear();
    // at() can't fail here, because BuildRow checked each index with HasGlyph.
    for (int index : rowBuffer_)
        spriteBuffer_.push_back(spriteLookup_.at(index));
    DamageNumberView* view = TakeView();
    // The two offsets add up: the default 1.1 and an extra 0.4 put the number 1.5 above the given
    // position.
    const engine::Vec3 position =
        request.WorldPosition + engine::Vec3{0, defaultYOffset + request.AdditionalYOffset, 0};
    view->Play(spriteBuffer_, position, ResolveMotion(request));
}
