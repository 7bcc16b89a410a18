/*
 * Connects the fixed HUD canvas to the first player and routes its buttons and shortcut keys to
 * popups. On wake it finds its parts and starts the locale fonts; on enable it binds a player who
 * is already there and listens for spawns, despawns and platform events. Binding a player hands it
 * to the bingo board and the status panel and wires the buttons the first time. Popups open
 * through an opener function if one is set, otherwise through PopupCanvasManager. Disabling drops
 * the player and the events, while the button handlers stay until the singleton is destroyed.
 */
#include "presentation/hud/fixed_canvas_manager.h"

#include "combat/player/player.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/input_event.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/bingo/bless_bingo_popup_controller.h"
#include "presentation/bingo/in_game_bingo_controller.h"
#include "presentation/hud/status_info_popup_ui.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/ui_manager.h"

namespace {

// Null covers both cases: no descendant of that name, or one without the component.
template <class T>
T* Below(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = root.FindDescendant(name);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

void FixedCanvasManager::OnSingletonAwake() {
    FindParts();
    StartLocaleFonts();
}

void FixedCanvasManager::StartLocaleFonts() {
    for (engine::ui::Text* label : gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        labels_.emplace_back(label, label->fontSize());
    // Both callbacks are set before Start, so they are in place for whatever it reports first.
    localeFonts_.onFont = [](const engine::FontAsset& font) {
        engine::Runtime::Current().platform().GetRenderer().SetTextFont(font.path);
    };
    localeFonts_.onLook = [this](const engine::TextLook& look) { ApplyLook(look.sizeScale); };
    localeFonts_.Start();
}

// Scales from the size recorded at the start, not the current one, so changes do not compound: a
// base of 20 at 1.2 and then 1.5 ends at 30, not 36.
void FixedCanvasManager::ApplyLook(float sizeScale) {
    for (auto& [label, baseSize] : labels_)
        if (label) label->SetFontSize(baseSize * sizeScale);
}

// Fills only the fields that are still empty, so a reference assigned beforehand wins over the
// search by name.
void FixedCanvasManager::FindParts() {
    engine::GameObject& root = gameObject();
    if (!blessInventoryButton)
        blessInventoryButton = Below<engine::ui::Button>(root, "BlessInventoryButton");
    if (!settingsButton) settingsButton = Below<engine::ui::Button>(root, "SettingsButton");
    if (!shopButton) shopButton = Below<engine::ui::Button>(root, "ShopButton");
    if (!questButton) questButton = Below<engine::ui::Button>(root, "QuestButton");
    if (!mobileBingoBoardViewP1) mobileBingoBoardViewP1 = Below<BingoBoardView>(root, "MiniBoard");
    // The scene may keep the mini board beside the HUD rather than inside it.
    if (!mobileBingoBoardViewP1)
        if (auto* board = engine::Runtime::Current().FindFirstObjectByType<InGameBingoController>(
                engine::FindInactive::Include))
            mobileBingoBoardViewP1 = board->bingoBoardView ? board->bingoBoardView.get()
                                                           : board->GetComponent<BingoBoardView>();
    if (!mobileStatusInfoPopupP1)
        mobileStatusInfoPopupP1 = Below<StatusInfoPopupUI>(root, "StatusPanel");
}

void FixedCanvasManager::OnEnable() {
    TryBindNowOrSubscribe();
    eventHandler_ = engine::Runtime::Current().onPlatformEvent.Add(
        [this](const engine::PlatformEvent& event) { OnPlatformEvent(event); });
}

// A player who spawned before this canvas was enabled sends no further spawn event, so the
// GameManager is asked first and the events cover later arrivals.
void FixedCanvasManager::TryBindNowOrSubscribe() {
    if (GameManager* game = GameManager::TryGetInstance())
        if (Player* first = game->GetCharacterByIndex(0)) BindOrRebind(first);
    // Keeps a repeated call from adding the handlers a second time, which would also lose the
    // first pair's ids.
    if (subscribed_) return;
    if (auto* events = EventManager::TryGetInstance()) {
        spawnHandler_ = events->OnPlayerSpawned.Add([this](Player& p) { HandleSpawned(p); });
        despawnHandler_ = events->OnPlayerDespawned.Add([this](Player& p) { HandleDespawned(p); });
        subscribed_ = true;
    }
}

void FixedCanvasManager::OnDisable() {
    Unbind();
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->onPlatformEvent.Remove(eventHandler_);
}

void FixedCanvasManager::Unbind() {
    if (subscribed_)
        if (auto* events = EventManager::TryGetInstance()) {
            events->OnPlayerSpawned.Remove(spawnHandler_);
            events->OnPlayerDespawned.Remove(despawnHandler_);
        }
    // Cleared even when the EventManager is already gone, so the next enable subscribes afresh.
    subscribed_ = false;
    UnbindCurrentPlayer();
}

void FixedCanvasManager::UnbindCurrentPlayer() {
    // Only the reference is dropped. The board and status panel keep what they were given until
    // another player is bound.
    player_ = nullptr;
}

void FixedCanvasManager::OnSingletonDestroy() {
    localeFonts_.Stop();
    // The handlers capture this object, so they have to be off the buttons before it goes away.
    if (buttonsWired_) {
        if (settingsButton) settingsButton->onClick.Remove(settingsClick_);
        if (blessInventoryButton) blessInventoryButton->onClick.Remove(inventoryClick_);
        if (questButton) questButton->onClick.Remove(questClick_);
    }
}

void FixedCanvasManager::HandleSpawned(Player& player) {
    // With no GameManager, or while its slot 0 is still empty, the player who spawned is accepted.
    GameManager* game = GameManager::TryGetInstance();
    // Only player 0 drives the HUD; a second player's spawn leaves it as it is.
    if (game && game->GetCharacterByIndex(0) && game->GetCharacterByIndex(0) != &player) return;
    BindOrRebind(&player);
}

void FixedCanvasManager::HandleDespawned(Player& player) {
    // The despawn of any other player leaves the binding alone.
    if (player_.get() == &player) UnbindCurrentPlayer();
}

void FixedCanvasManager::BindOrRebind(Player* player) {
    // The same player can be reported both by the lookup on enable and by a spawn event; the
    // second report is ignored. After a despawn player_ is null, so that player can be bound
    // again.
    if (!player || player_.get() == player) return;
    UnbindCurrentPlayer();
    Initialize(player);
}

void FixedCanvasManager::Initialize(Player* player) {
    if (!player) {
        engine::Log::Error("FixedCanvasManager.Initialize: player null");
        return;
    }
    player_ = player;
    // The board and the status panel belong to Player1. A player with another index is still held
    // in player_, and the buttons are still wired.
    if (player->playerIndex == PlayerIndex::Player1) {
        if (mobileBingoBoardViewP1)
            if (auto* board = mobileBingoBoardViewP1->GetComponent<InGameBingoController>())
                board->Initialize(player);
        if (mobileStatusInfoPopupP1) mobileStatusInfoPopupP1->Initialize(player);
    }
    ButtonInitialize();
}

void FixedCanvasManager::ButtonInitialize() {
    // Wired once for all players: the handlers look up what they need when clicked, so a rebind
    // does not have to touch them, and a second wiring would open each popup twice.
    if (buttonsWired_) return;
    buttonsWired_ = true;
    if (blessInventoryButton)
        inventoryClick_ = blessInventoryButton->onClick.Add([this] { OpenBlessInventory(); });
    if (settingsButton)
        settingsClick_ = settingsButton->onClick.Add([this] { OnClick_OpenSettings(); });
    if (questButton) questClick_ = questButton->onClick.Add([this] { OnClick_OpenQuest(); });
}

void FixedCanvasManager::OnClick_OpenSettings() {
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUIPopupSmall();
    // The order of choice is the opener function, then the popup manager, then a log line.
    // OpenSettingsPopup returning false also falls through to the log.
    if (settingsOpener) {
        settingsOpener();
        return;
    }
    PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance();
    if (popups && popups->OpenSettingsPopup()) return;
    engine::Log::Info("[FixedCanvasManager] settings popup is not assigned");
}

void FixedCanvasManager::OpenBlessInventory() {
    GameManager* game = GameManager::TryGetInstance();
    // The inventory needs a first player, so before one exists the button and the shortcut do
    // nothing.
    if (!game || !game->GetCharacterByIndex(0)) return;
    if (blessInventoryOpener) {
        blessInventoryOpener();
        return;
    }
    if (PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance()) {
        popups->OpenBlessInventory();
        return;
    }
    engine::Log::Info("[FixedCanvasManager] blessing inventory popup is not assigned");
}

void FixedCanvasManager::OnClick_OpenQuest() {
    if (PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance()) popups->OpenQuestPopup();
}

void FixedCanvasManager::HandleBlessingInteraction(Player& player,
                                                   std::shared_ptr<BlessInstance> provisional) {
    // Only the bound player's blessing opens the popup. For another player, or without a
    // controller, the provisional blessing is not passed on.
    if (player_.get() != &player) return;
    PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance();
    BlessBingoPopupController* controller =
        popups ? popups->GetBlessBingoPopupController() : nullptr;
    if (controller) controller->Open(player, std::move(provisional));
}

bool FixedCanvasManager::AnyPopupOpen() const {
    UIManager* stack = UIManager::TryGetInstance();
    // A running transition counts as open, so a key pressed while a popup slides in or out does
    // not start another.
    return stack && (!stack->popupStack().empty() || stack->IsTransitioning());
}

void FixedCanvasManager::OnPlatformEvent(const engine::PlatformEvent& event) {
    using Type = engine::PlatformEvent::Type;
    // Auto-repeat is ignored, so holding a key down counts as one press.
    const bool key = event.type == Type::KeyDown && !event.repeat;
    const bool pad = event.type == Type::GamepadButtonDown;
    if ((key && event.key == engine::Key::Tab) ||
        (pad && event.button == engine::GamepadButton::Back)) {
        if (!AnyPopupOpen()) OpenBlessInventory();
    } else if ((key && event.key == engine::Key::Escape) ||
               (pad && event.button == engine::GamepadButton::Start)) {
        // With a popup up, the press is left alone here and does not stack the settings on top of
        // it.
        if (!AnyPopupOpen()) {
            // Goes through the button's own click event, so other listeners on it run just as for
            // a real click; without a button the method is called directly.
            if (settingsButton)
                settingsButton->onClick.Invoke();
            else
                OnClick_OpenSettings();
        }
    }
}
