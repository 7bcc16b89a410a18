#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class InGameMessageView;

// Short world texts over the things they concern, each in a pooled view: floating ones rise
// and go by themselves, a persistent one stays on its anchor (one per anchor) until hidden,
// or until its anchor is destroyed, which sends its view back to the pool. A colour given
// tints the main text; a height given replaces defaultYOffset.
class InGameMessageManager : public Singleton<InGameMessageManager>, public IInGameMessageManager {
  public:
    // Bound to its scene, like the world its messages stand over.
    InGameMessageManager() { autoCreateIfMissing = false; }

    int preloadCount = 2;
    std::string stringTableName = "LuStringTable";
    // Tables looked in, in order, when the main table has no such entry in any locale.
    std::vector<std::string> extraStringTables{"HUD"};
    float defaultYOffset = 1.1f;

    void ShowLocalizedMessage(const std::string& entryKey, engine::Transform* anchor,
                              std::optional<engine::Color> color,
                              std::optional<engine::Vec3> offset) override;
    void ShowLocalizedMessage(const std::string& entryKey, engine::Transform* anchor,
                              std::optional<engine::Color> color = std::nullopt,
                              std::optional<float> height = std::nullopt);
    void ShowLocalizedMessageAt(const std::string& entryKey, engine::Vec3 position,
                                std::optional<engine::Color> color = std::nullopt,
                                std::optional<float> height = std::nullopt);
    void ShowMessage(const std::string& rawMessage, engine::Transform* anchor,
                     std::optional<engine::Color> color = std::nullopt,
                     std::optional<float> height = std::nullopt);
    void ShowMessageAt(const std::string& rawMessage, engine::Vec3 position,
                       std::optional<engine::Color> color = std::nullopt,
                       std::optional<float> height = std::nullopt);
    void ShowPersistentLocalizedMessage(const std::string& entryKey, engine::Transform* anchor,
                                        std::optional<engine::Color> color = std::nullopt,
                                        std::optional<float> height = std::nullopt);
    void ShowPersistentMessage(const std::string& message, engine::Transform* anchor,
                               std::optional<engine::Color> color = std::nullopt,
                               std::optional<float> height = std::nullopt);
    // The core's form of a lasting text: `yOffset` is its height above the anchor.
    void ShowPersistentLocalizedMessage(const std::string& entryKey, engine::Transform* anchor,
                                        engine::Color color, float yOffset) override {
        ShowPersistentLocalizedMessage(entryKey, anchor, std::optional<engine::Color>(color),
                                       std::optional<float>(yOffset));
    }
    void HidePersistentMessage(engine::Transform* anchor) override;
    void RegisterCamera(engine::Camera* camera, bool overrideCached);

    std::string ResolveLocalizedString(const std::string& entryKey);

    InGameMessageView* PersistentViewOf(const engine::Transform* anchor) const;
    const std::vector<engine::Ref<InGameMessageView>>& activeViews() const { return active_; }
    size_t pooledCount() const { return pooled_.size(); }
    size_t persistentCount() const { return persistent_.size(); }

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void LateUpdate() override;

  private:
    struct Persistent {
        const engine::Transform* key = nullptr;
        engine::Ref<engine::GameObject> anchor;
        engine::Ref<InGameMessageView> view;
    };

    InGameMessageView* MakeView(engine::Transform* parent);
    InGameMessageView* GetView(bool persistent);
    void ReturnToPool(InGameMessageView* view);
    void Release(InGameMessageView* view);
    engine::Transform* GetParentFor(bool persistent);
    engine::Camera* ActiveCamera();
    void SpawnMessage(const std::string& text, engine::Transform* anchor, engine::Vec3 position,
                      std::optional<engine::Color> color, std::optional<float> height,
                      bool persistent);

    std::deque<engine::Ref<InGameMessageView>> pooled_;
    std::vector<engine::Ref<InGameMessageView>> active_;
    std::vector<Persistent> persistent_;
    engine::Ref<engine::Camera> cachedCamera_;
    bool warnedNoCamera_ = false;
};
