/*
 * Loads the font and text look for the selected locale and applies each when its own load
 * completes, in either order. Enabling subscribes to locale changes and starts the first load;
 * disabling undoes both.
 */
#include "presentation/settings/locale_font_changer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"

void LocaleFontChanger::OnEnable() {
    textMesh = GetComponent<engine::ui::Text>();
    // Taken only once, because later sizes are already scaled. With a base of 30 and a scale of
    // 1.2 the label shows 36; reading that back on the next enable would give 43.2.
    if (textMesh && baseFontSize_ <= 0) baseFontSize_ = textMesh->fontSize();
    auto& strings = engine::Runtime::Current().Service<engine::Localization>();
    localeChanged_ =
        strings.onLocaleChanged.Add([this](const std::string& l) { UpdateFontAndMaterial(l); });
    UpdateFontAndMaterial(strings.selectedLocale());
}

void LocaleFontChanger::OnDisable() {
    // The runtime may already be gone at shutdown, and then there is nothing to unsubscribe from.
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<engine::Localization>().onLocaleChanged.Remove(localeChanged_);
    ReleaseHandles();
}

void LocaleFontChanger::UpdateFontAndMaterial(const std::string& locale) {
    if (locale.empty()) return;
    ReleaseHandles();
    auto& assets = engine::Runtime::Current().Service<engine::LocalizedAssets>();
    fontHandle = assets.LoadFontAsync(ASSET_TABLE_NAME, FONT_ASSET_KEY, locale);
    fontHandle.SetCompleted([this](const engine::LocalizedAssetHandle& h) { OnFontLoaded(h); });
    materialHandle = assets.LoadLookAsync(ASSET_TABLE_NAME, MATERIAL_PRESET_KEY, locale);
    materialHandle.SetCompleted(
        [this](const engine::LocalizedAssetHandle& h) { OnMaterialLoaded(h); });
}

void LocaleFontChanger::ReleaseHandles() {
    for (engine::LocalizedAssetHandle* handle : {&fontHandle, &materialHandle}) {
        if (!handle->IsValid()) continue;
        // The callback captures this, so it is detached before the handle is released.
        handle->ClearCompleted();
        handle->Release();
    }
}

void LocaleFontChanger::OnFontLoaded(const engine::LocalizedAssetHandle& handle) {
    const engine::FontAsset* font = handle.Font();
    if (!font || !textMesh) return;
    fontName_ = font->name;
    fontFile_ = font->path;
    engine::Runtime::Current().platform().GetRenderer().SetTextFont(fontFile_);
}

void LocaleFontChanger::OnMaterialLoaded(const engine::LocalizedAssetHandle& handle) {
    const engine::TextLook* look = handle.Look();
    if (!look || !textMesh) return;
    lookName_ = look->name;
    // Scales from the base, not the current size, so language changes do not compound.
    if (baseFontSize_ > 0) textMesh->SetFontSize(baseFontSize_ * look->sizeScale);
}
