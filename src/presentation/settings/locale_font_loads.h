#pragma once

#include <functional>
#include <string>

#include "engine/localization/localized_assets.h"
#include "engine/util/delegate.h"

// The selected language's font and text look from the asset table "LuAssetTable", for a
// holder of many labels (the HUD, a world message). Start loads them for the present language
// and again at every language change; each load is asynchronous and calls its hook on the
// main thread once it succeeds (a failed load changes nothing; without the table, in
// the locale or in English, nothing is loaded). A change while loads are
// pending releases them for new ones; Stop releases both handles and stops listening, and the
// holder calls it before it goes (at its destruction the asset service may be gone already).
class LocaleFontLoads {
  public:
    std::function<void(const engine::FontAsset&)> onFont;
    std::function<void(const engine::TextLook&)> onLook;

    LocaleFontLoads() = default;
    LocaleFontLoads(const LocaleFontLoads&) = delete;
    LocaleFontLoads& operator=(const LocaleFontLoads&) = delete;

    void Start();
    void Stop();
    void Load(const std::string& locale);
    void Release();

    const engine::LocalizedAssetHandle& fontHandle() const { return fontHandle_; }
    const engine::LocalizedAssetHandle& materialHandle() const { return materialHandle_; }
    // What the completed loads gave; empty before.
    const std::string& fontName() const { return fontName_; }
    const std::string& lookName() const { return lookName_; }

  private:
    engine::LocalizedAssetHandle fontHandle_;
    engine::LocalizedAssetHandle materialHandle_;
    engine::HandlerId localeChanged_{};
    bool listening_ = false;
    std::string fontName_;
    std::string lookName_;
};
