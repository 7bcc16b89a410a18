/*
 * Follows the selected locale like LocaleFontChanger, but without a label: finished loads are
 * passed to the onFont and onLook callbacks. Start subscribes and loads at once, each locale
 * change loads again, and Stop ends both.
 */
#include "presentation/settings/locale_font_loads.h"

#include "engine/core/runtime.h"
#include "engine/localization/localization.h"
#include "presentation/settings/locale_font_changer.h"

void LocaleFontLoads::Start() {
    auto& strings = engine::Runtime::Current().Service<engine::Localization>();
    // A repeated Start adds no second listener but still reloads the current locale.
    if (!listening_) {
        localeChanged_ = strings.onLocaleChanged.Add([this](const std::string& l) { Load(l); });
        listening_ = true;
    }
    Load(strings.selectedLocale());
}

void LocaleFontLoads::Stop() {
    if (listening_) {
        if (auto* runtime = engine::Runtime::TryCurrent())
            runtime->Service<engine::Localization>().onLocaleChanged.Remove(localeChanged_);
        listening_ = false;
    }
    Release();
}

void LocaleFontLoads::Load(const std::string& locale) {
    // An empty locale returns before Release, so loads already under way carry on.
    if (locale.empty()) return;
    Release();
    // A run without asset tables (a tool, a test of something else) has nothing to follow.
    const auto& strings = engine::Runtime::Current().Service<engine::Localization>();
    const std::string_view table = LocaleFontChanger::ASSET_TABLE_NAME;
    const std::string_view fontKey = LocaleFontChanger::FONT_ASSET_KEY;
    // One font entry, for this locale or the fallback, is enough to go on. The look is not checked
    // separately, so without a font entry it is not requested either.
    if (!strings.Has(locale, table, fontKey) &&
        !strings.Has(engine::Localization::kFallbackLocale, table, fontKey))
        return;
    auto& assets = engine::Runtime::Current().Service<engine::LocalizedAssets>();
    fontHandle_ = assets.LoadFontAsync(LocaleFontChanger::ASSET_TABLE_NAME,
                                       LocaleFontChanger::FONT_ASSET_KEY, locale);
    fontHandle_.SetCompleted([this](const engine::LocalizedAssetHandle& handle) {
        const engine::FontAsset* font = handle.Font();
        if (!font) return;
        // The name is stored even when no callback is set; a failed load keeps the previous one.
        fontName_ = font->name;
        if (onFont) onFont(*font);
    });
    materialHandle_ = assets.LoadLookAsync(LocaleFontChanger::ASSET_TABLE_NAME,
                                           LocaleFontChanger::MATERIAL_PRESET_KEY, locale);
    materialHandle_.SetCompleted([this](const engine::LocalizedAssetHandle& handle) {
        const engine::TextLook* look = handle.Look();
        if (!look) return;
        lookName_ = look->name;
        if (onLook) onLook(*look);
    });
}

void LocaleFontLoads::Release() {
    for (engine::LocalizedAssetHandle* handle : {&fontHandle_, &materialHandle_}) {
        if (!handle->IsValid()) continue;
        // Detached first, since the callbacks capture this and must not run for a load that was
        // dropped.
        handle->ClearCompleted();
        handle->Release();
    }
}
