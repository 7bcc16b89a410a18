#pragma once

#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/localization/localized_assets.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Text;
}

// Gives the label on its object the font and text look of the selected language, from the
// asset table "LuAssetTable", and again at every language change. The loads are
// asynchronous: until they complete the label keeps what it has, a failed load changes
// nothing, and a change while they are pending releases them for new ones.
//
// The label's font is the renderer's first face (labels all follow the one selected
// language); the look scales the label's own font size.
class LocaleFontChanger : public engine::Component {
  public:
    static constexpr const char* ASSET_TABLE_NAME = "LuAssetTable";
    static constexpr const char* FONT_ASSET_KEY = "UI_Font_Main";
    static constexpr const char* MATERIAL_PRESET_KEY = "UI_Material_Main";

    engine::Ref<engine::ui::Text> textMesh;
    engine::LocalizedAssetHandle fontHandle;
    engine::LocalizedAssetHandle materialHandle;

    void UpdateFontAndMaterial(const std::string& locale);
    void ReleaseHandles();
    void OnFontLoaded(const engine::LocalizedAssetHandle& handle);
    void OnMaterialLoaded(const engine::LocalizedAssetHandle& handle);

    // What the completed loads gave; empty before.
    const std::string& fontName() const { return fontName_; }
    const std::filesystem::path& fontFile() const { return fontFile_; }
    const std::string& lookName() const { return lookName_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::HandlerId localeChanged_{};
    std::string fontName_;
    std::filesystem::path fontFile_;
    std::string lookName_;
    float baseFontSize_ = 0;  // the label's size before any look scaled it
};
