#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "presentation/messages/typewriter.h"
#include "presentation/settings/locale_font_loads.h"

namespace engine {
class Camera;
class GameObject;
class TextRenderer;
class Transform;
}  // namespace engine

// One world text, typed in over its anchor. A floating one rises, holds and is taken away
// again by its typewriter, then hands itself back; a persistent one stays on its anchor and
// is updated in place until it is hidden. The main text is drawn in its tint with the shadow
// in DefaultShadowColor behind it. From its waking to its destruction the view follows the
// selected language's font and text look of the asset table (the look scales
// `textPixelHeight`); a pooled view keeps them across messages.
class InGameMessageView : public engine::Component {
  public:
    static constexpr const char* ASSET_TABLE_NAME = "LuAssetTable";
    static constexpr const char* FONT_ASSET_KEY = "UI_Font_Main";
    static constexpr const char* MATERIAL_PRESET_KEY = "UI_Material_Main";
    static constexpr engine::Color DefaultShadowColor{37 / 255.0f, 117 / 255.0f, 202 / 255.0f, 1};

    float riseDistance = 1.25f;
    float riseDuration = 0.6f;
    float holdDuration = 0.4f;
    float fadeDuration = 0.25f;
    bool faceCamera = true;
    float textPixelHeight = 16;

    void Initialize(std::function<void(InGameMessageView*)> releaseCallback);
    void AssignCamera(engine::Camera* camera);
    void SetTint(engine::Color tint) { tint_ = tint; }

    void ShowAnimated(const std::string& message, engine::Transform* anchor,
                      engine::Vec3 anchorPosition, engine::Vec3 offset);
    void ShowPersistent(const std::string& message, engine::Transform* anchor,
                        engine::Vec3 anchorPosition, engine::Vec3 offset);
    void UpdatePersistent(const std::string& message, engine::Vec3 anchorPosition,
                          engine::Vec3 offset);
    // Takes the text away, then calls `done` (at once for a view that is not persistent).
    void HidePersistent(std::function<void()> done);
    void ResetView();

    bool isPersistent() const { return isPersistent_; }
    const std::string& currentMessage() const { return currentMessage_; }
    float currentRiseOffset() const { return currentRiseOffset_; }
    // The number of times a text was typed in from its first character.
    int typings() const { return typings_; }
    engine::TextRenderer* textMesh() const { return text_.get(); }
    const Typewriter& typewriter() const { return typewriter_; }
    engine::GameObject* followTarget() const { return followTarget_.get(); }
    bool followTargetLost() const { return hadFollowTarget_ && !followTarget_; }
    const LocaleFontLoads& localeFonts() const { return localeFonts_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    enum class Life { Idle, Rising, Holding, Disappearing, Hiding };

    void SetupCommon(const std::string& message, engine::Transform* anchor,
                     engine::Vec3 anchorPosition, engine::Vec3 offset, bool persistent);
    void ApplyMessage(const std::string& text, bool restart);
    void UpdateWorldPosition();
    void BeginDisappear(Life life);
    void ShowVisible();

    std::function<void(InGameMessageView*)> releaseCallback_;
    std::function<void()> hideDone_;
    engine::Ref<engine::Camera> targetCamera_;
    engine::Ref<engine::TextRenderer> text_;
    Typewriter typewriter_;
    engine::Ref<engine::GameObject> followTarget_;
    bool hadFollowTarget_ = false;
    engine::Vec3 staticAnchorPosition_;
    engine::Vec3 anchorOffset_;
    float currentRiseOffset_ = 0;
    bool isPersistent_ = false;
    std::string currentMessage_;
    engine::Color tint_ = engine::Color::White();
    Life life_ = Life::Idle;
    float lifeTime_ = 0;
    bool disappeared_ = false;
    size_t shownCount_ = static_cast<size_t>(-1);
    int typings_ = 0;
    LocaleFontLoads localeFonts_;
};
