#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "presentation/settings/locale_font_loads.h"

namespace engine {
struct PlatformEvent;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class BingoBoardView;
class BlessInstance;
class Player;
class StatusInfoPopupUI;

// The HUD's screen canvas: bound to player 0 when enabled and again at each spawn, it starts
// the mini board and the status panel for that player and wires the buttons once. Tab (the
// gamepad's Back) opens the board viewer; Escape (Start) with no popup open presses the
// settings button. Its labels take the selected language's "UI_Font_Main" and
// "UI_Material_Main" from the asset table, at its start and at each language change.
class FixedCanvasManager : public Singleton<FixedCanvasManager> {
  public:
    // Bound to its scene: a reloaded game scene brings its own HUD.
    FixedCanvasManager() { autoCreateIfMissing = false; }

    engine::Ref<engine::ui::Button> blessInventoryButton;
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::ui::Button> shopButton;
    engine::Ref<engine::ui::Button> questButton;
    engine::Ref<BingoBoardView> mobileBingoBoardViewP1;
    engine::Ref<StatusInfoPopupUI> mobileStatusInfoPopupP1;

    // What the settings button opens once the settings popup exists; until someone sets it
    // the press only logs that there is none.
    std::function<void()> settingsOpener;
    // The same for the board viewer (the blessing inventory popup).
    std::function<void()> blessInventoryOpener;

    void Initialize(Player* player);
    void BindOrRebind(Player* player);
    void HandleSpawned(Player& player);
    void HandleDespawned(Player& player);
    void TryBindNowOrSubscribe();
    void Unbind();
    void UnbindCurrentPlayer();
    void ButtonInitialize();

    void OnClick_OpenSettings();
    void OpenBlessInventory();
    void OnClick_OpenQuest();
    void HandleBlessingInteraction(Player& player, std::shared_ptr<BlessInstance> provisional);

    Player* boundPlayer() const { return player_.get(); }
    const LocaleFontLoads& localeFonts() const { return localeFonts_; }

  protected:
    void OnSingletonAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSingletonDestroy() override;

  private:
    void FindParts();
    void OnPlatformEvent(const engine::PlatformEvent& event);
    bool AnyPopupOpen() const;
    void StartLocaleFonts();
    void ApplyLook(float sizeScale);

    engine::Ref<Player> player_;
    bool buttonsWired_ = false;
    engine::HandlerId spawnHandler_{}, despawnHandler_{}, eventHandler_{};
    engine::HandlerId settingsClick_{}, inventoryClick_{}, questClick_{};
    bool subscribed_ = false;
    LocaleFontLoads localeFonts_;
    // Each label with its size before a look scaled it.
    std::vector<std::pair<engine::Ref<engine::ui::Text>, float>> labels_;
};
