#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/object.h"
#include "presentation/feedback/view_pool.h"

class DamageNumberView;

// Numbers that jump out of characters, built from the glyph sprites "NumberText_<index>":
// each style's digits start at its base (Normal 0, Critical 10, ... Heal 80, Shield 100),
// 90 is the plus sign, 91 the minus sign and 92 the shield icon. Views are pooled.
class DamageNumberManager final : public Singleton<DamageNumberManager>, public IDamageNumbers {
  public:
    // Bound to its scene: its views live among the scene's objects.
    DamageNumberManager() { autoCreateIfMissing = false; }

    static constexpr int PlusSpriteIndex = 90;
    static constexpr int MinusSpriteIndex = 91;
    static constexpr int ShieldSpriteIndex = 92;
    static constexpr const char* kGlyphPrefix = "NumberText_";
    // The world's interface sorting layer, above the characters.
    static constexpr const char* kSortingLayer = "UI";
    static constexpr int kSortingLayerOrder = 100;

    struct StyleMotionOverride {
        DamageNumberStyle Style = DamageNumberStyle::Normal;
        DamageNumberMotion Motion;
    };

    int preloadCount = 6;
    // Glyph sprite names given directly; without any that parse, the looks table's
    // "NumberText_<index>" entries are taken (the glyph folder).
    std::vector<std::string> directSpriteSources;
    std::string resourcesSpritePath = "3.Image/NumberText";
    float defaultYOffset = 1.1f;
    DamageNumberMotion defaultMotion = DamageNumberMotion::Default();
    std::vector<StyleMotionOverride> styleMotionOverrides;

    void ShowNumber(const DamageNumberRequest& request) override;
    void Release(DamageNumberView* view);

    // The digit base of a style; -1 for one without.
    static int StyleDigitBase(DamageNumberStyle style);
    // The glyph indices a request shows, left to right (nothing when it shows nothing).
    std::vector<int> BuildRow(const DamageNumberRequest& request) const;
    DamageNumberMotion ResolveMotion(const DamageNumberRequest& request) const;
    bool HasGlyph(int index) const { return spriteLookup_.contains(index); }
    const std::vector<engine::Ref<DamageNumberView>>& activeViews() const {
        return views_.active();
    }
    size_t pooledCount() const { return views_.pooledCount(); }
    // Reloads the glyph lookup (after the looks table or the direct list changed).
    void LoadGlyphs();

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    DamageNumberView* MakeView();
    DamageNumberView* TakeView();

    std::map<int, std::string> spriteLookup_;
    ViewPool<DamageNumberView> views_;
    std::vector<int> rowBuffer_;
    std::vector<std::string> spriteBuffer_;
};
