/*
 * Gathers the game's popups under one canvas object and opens them for callers, who can reach it
 * through the IPopupCanvasManager and IBlessPlacement services. Waking resolves each reference,
 * keeping one that is already set and otherwise going by child path or layout template, and then
 * publishes the services. The placement controller is fetched once player 0 exists, at enable or
 * on the spawn event, or at the latest by the first placement. The opening methods check their
 * reference, then push the popup on the UIManager stack or leave the opening to the popup's
 * controller.
 */
#include "presentation/popups/popup_canvas_manager.h"

#include <memory>
#include <utility>

#include "combat/player/player.h"
#include "core/data/prefab_library.h"
#include "core/data/ui_layout.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "presentation/bingo/bingo_slot_ui.h"
#include "presentation/bingo/bless_bingo_popup.h"
#include "presentation/bingo/bless_bingo_popup_controller.h"
#include "presentation/bingo/bless_inventory_controller.h"
#include "presentation/bingo/bless_rearrange_controller.h"
#include "presentation/character_select/character_select_popup_ui.h"
#include "presentation/character_select/character_select_ui_controller.h"
#include "presentation/info/bless_effect_visualizer.h"
#include "presentation/info/bless_info_popup.h"
#include "presentation/info/blessing_info_vis_controller.h"
#include "presentation/karma/karma_ui_controller.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/quests/quest_ui_controller.h"
#include "presentation/settings/settings_language_popup.h"
#include "presentation/settings/settings_popup_ui.h"
#include "presentation/shop/npc_shop_popup_ui.h"
#include "presentation/shop/shop_popup_controller.h"

namespace {

// Silent on failure, unlike the lookups in OnSingletonAwake that warn: a part missing here shows
// only when something tries to use it.
template <class T>
T* PartAt(engine::Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void PopupCanvasManager::OnSingletonAwake() {
    // The stack shares this object. OpenSettingsPopup and OpenSettingsLanguagePopup fetch it from
    // here by component, so it has to exist before either is called.
    if (!GetComponent<UIManager>()) gameObject().AddComponent<UIManager>();
    // An empty path skips both the lookup and the warning, so a canvas without this popup wakes
    // quietly; OpenContinuePrompt then logs the error and returns false.
    if (!continuePopup && !continuePopupPath.empty()) {
        engine::Transform* child = transform().Find(continuePopupPath);
        continuePopup = child ? child->gameObject().GetComponent<ConfirmPopupUI>() : nullptr;
        if (!continuePopup)
            engine::Log::Warning("[PopupCanvasManager] no ConfirmPopupUI at '", continuePopupPath,
                                 "' under '", gameObject().name(), "'");
    }
    if (!blessBingoPopup && !blessBingoPopupPath.empty()) {
        engine::Transform* child = transform().Find(blessBingoPopupPath);
        blessBingoPopup = child ? child->gameObject().GetComponent<BlessBingoPopup>() : nullptr;
        if (!blessBingoPopup)
            engine::Log::Warning("[PopupCanvasManager] no BlessBingoPopup at '",
                                 blessBingoPopupPath, "' under '", gameObject().name(), "'");
    }
    // No warning is given when this fails; OpenBlessRearrange reports the missing controller when
    // it is asked for.
    if (!blessRearrangeController && !blessRearrangePopupPath.empty())
        if (engine::Transform* child = transform().Find(blessRearrangePopupPath))
            blessRearrangeController = child->gameObject().GetComponent<BlessRearrangeController>();
    if (!blessInfoPopup) blessInfoPopup = PartAt<BlessInfoPopup>(transform(), blessInfoPopupPath);
    if (!blessInventoryController)
        blessInventoryController =
            PartAt<BlessInventoryController>(transform(), blessInventoryPopupPath);
    if (!blessEffectVisualizer)
        blessEffectVisualizer =
            PartAt<BlessEffectVisualizer>(transform(), blessEffectVisualizerPath);
    // The event belongs to the class and not to one slot, so it can outlast this object. The
    // handler captures `this`, which is why OnSingletonDestroy must remove it.
    infoHandler_ = BingoSlotUI::OnInfoPopupRequested.Add(
        [this](BlessInstance* bless, engine::Vec2 at) { ShowBlessInfoPopup(bless, at); });
    FindLaterPopups();
    if (!karmaUI) karmaUI = FindOrBuild<KarmaUIController>(karmaShopPopupPath, karmaShopTemplate);
    if (!questUI)
        questUI = FindOrBuild<QuestSystem::QuestUIController>(questPopupPath, questPopupTemplate);
    // Published last, so that a caller coming through a service meets references that have already
    // been looked up.
    GameServices::Current().Provide<IPopupCanvasManager>(*this, *this);
    GameServices::Current().Provide<IBlessPlacement>(*this, *this);
}

// For both popups the object is found or built first and the component taken from it afterwards.
// An object without the component leaves the reference null, and the methods that use it test for
// that.
void PopupCanvasManager::FindLaterPopups() {
    if (!characterSelectPopup)
        if (engine::GameObject* object =
                FindOrBuildObject(characterSelectPopupPath, characterSelectPopupTemplate))
            characterSelectPopup = object->GetComponent<CharacterSelectPopupUI>();
    if (!shopPopupController)
        if (engine::GameObject* object = FindOrBuildObject(shopPopupPath, shopPopupTemplate))
            shopPopupController = object->GetComponent<ShopPopupController>();
}

engine::GameObject* PopupCanvasManager::FindOrBuildObject(const std::string& path,
                                                          const std::string& templateName) {
    UiLayout::Result layout =
        UiLayout::FindOrBuild(PrefabLibrary::Current(), gameObject(), path, templateName, true);
    // An unknown template is only logged. The object is returned as it stands and may be null, so
    // callers must check it.
    if (layout.unknown)
        engine::Log::Warning("[PopupCanvasManager] no layout template '", templateName, "'");
    return layout.object;
}

template <class T>
T* PopupCanvasManager::FindOrBuild(const std::string& path, const std::string& templateName) {
    // An empty path means the popup is not wanted and gives null without a warning. After that, an
    // unknown layout name and a missing controller are logged separately, which tells a bad
    // template name from a bad path or prefab.
    if (path.empty()) return nullptr;
    UiLayout::Result layout =
        UiLayout::FindOrBuild(PrefabLibrary::Current(), gameObject(), path, templateName);
    if (layout.unknown) {
        engine::Log::Warning("[PopupCanvasManager] no layout named '", templateName, "'");
        return nullptr;
    }
    T* found = layout.object ? layout.object->GetComponent<T>() : nullptr;
    if (!found)
        engine::Log::Warning("[PopupCanvasManager] no controller at '", path, "' under '",
                             gameObject().name(), "'");
    return found;
}

void PopupCanvasManager::OnSingletonDestroy() {
    BingoSlotUI::OnInfoPopupRequested.Remove(infoHandler_);
    // TryCurrent is used because the runtime may already be gone when the object is destroyed;
    // there is then no service table to withdraw from.
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IPopupCanvasManager>(*this);
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IBlessPlacement>(*this);
    // The pause is held under this object's name. If the manager goes while the continue prompt is
    // still waiting, nothing else would lift it, since the prompt's release finds no manager any
    // more.
    if (auto* game = GameManager::TryGetInstance()) game->SetPopupPause(this, false);
}

void PopupCanvasManager::OnEnable() {
    GameManager* game = GameManager::TryGetInstance();
    // Covers a player who spawned before this was enabled. One who comes later is caught by the
    // spawn event hooked up below.
    if (!bound_ && game && game->GetCharacterByIndex(0)) Bind(game->GetCharacterByIndex(0));
    if (auto* events = EventManager::TryGetInstance())
        spawnHandler_ = events->OnPlayerSpawned.Add([this](Player& p) { HandleSpawned(p); });
}

void PopupCanvasManager::OnDisable() {
    if (auto* events = EventManager::TryGetInstance())
        events->OnPlayerSpawned.Remove(spawnHandler_);
}

void PopupCanvasManager::HandleSpawned(Player& player) {
    // Only the first player binds. The flag is not reset on disable, so later spawns and enables
    // change nothing.
    if (bound_) return;
    Bind(&player);
}

void PopupCanvasManager::Bind(Player* player) {
    bound_ = true;
    Initialize(player);
}

// The player is not used: the controller sits on the popup's own object, so binding decides when
// it is fetched and not for whom.
void PopupCanvasManager::Initialize(Player*) {
    if (blessBingoPopup)
        if (auto* controller = blessBingoPopup->GetComponent<BlessBingoPopupController>())
            blessBingoPopupController = controller;
}

bool PopupCanvasManager::OpenBlessingPlacement(Player& player, std::shared_ptr<BlessInstance> bless,
                                               std::function<void()> onDone) {
    // A placement can be asked for before any player was bound; the controller is then fetched
    // here.
    if (!blessBingoPopupController && blessBingoPopup) Initialize(&player);
    BlessBingoPopupController* controller = blessBingoPopupController.get();
    if (!controller) {
        engine::Log::Error("[PopupCanvasManager] BlessBingoPopupController not assigned.");
        return false;
    }
    if (onDone) {
        // One notice per placement: whichever of Confirmed and Closed comes first.
        auto done = std::make_shared<std::function<void()>>(std::move(onDone));
        // The ids are known only after `fire` has been handed to both delegates, so each copy of
        // it shares this pair and reads the ids when it runs.
        auto handlers = std::make_shared<std::pair<engine::HandlerId, engine::HandlerId>>();
        engine::Ref<BlessBingoPopupController> ref(controller);
        auto fire = [done, handlers, ref] {
            if (ref) {
                // Both handlers go at the first notice; one left behind would stay on the
                // controller and run again at the next placement.
                ref->Confirmed.Remove(handlers->first);
                ref->Closed.Remove(handlers->second);
            }
            // The callback is emptied before it is called. If Confirmed is followed by Closed for
            // the same placement, or the callback itself leads to a close, the second pass finds
            // null and does nothing.
            if (auto call = std::exchange(*done, nullptr)) call();
        };
        // Hooked up before Open, so a notice raised while it runs is heard too.
        handlers->first = controller->Confirmed.Add(fire);
        handlers->second = controller->Closed.Add(fire);
    }
    controller->Open(player, std::move(bless));
    return true;
}

void PopupCanvasManager::HandleCharacterSelection(PlayerType type) {
    // The result is dropped on purpose: a refused change leaves the player as it was, and nothing
    // is reported here.
    if (auto* game = GameManager::TryGetInstance()) (void)game->TryChangePlayer(type);
}

bool PopupCanvasManager::OpenContinuePrompt(std::function<void()> onContinue,
                                            std::function<void()> onNewRun) {
    // On false neither callback is kept or called, so the caller has to go on without an answer.
    if (!continuePopup) {
        engine::Log::Error("[PopupCanvasManager] Continue ConfirmPopupUI not assigned.");
        return false;
    }
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUIPopupSmall();
    // Held from the ask to the answer, whatever the prompt's own animation does.
    if (auto* game = GameManager::TryGetInstance()) game->SetPopupPause(this, true);
    // Looks the manager up again instead of capturing `this`, since the answer may come after the
    // manager is gone; OnSingletonDestroy has lifted the pause by then.
    auto release = [] {
        if (auto* popups = PopupCanvasManager::TryGetInstance())
            if (auto* game = GameManager::TryGetInstance()) game->SetPopupPause(popups, false);
    };
    // Only an answer closes it: no close button, no dim close, Escape ignored, and a close
    // that answers neither continues.
    continuePopup->unansweredConfirms = true;
    continuePopup->cancelCloses = false;
    continuePopup->dimClickToClose = false;
    continuePopup->closeButton = nullptr;
    // The path goes as well as the reference, which leaves nothing to look the button up by when
    // Open initializes the prompt again.
    continuePopup->closeButtonPath.clear();
    // Both answers lift the pause before calling out, so the continued or new run does not begin
    // under this prompt's hold. Either callback may be empty; the pause is lifted all the same.
    continuePopup->Open(
        [release, onContinue = std::move(onContinue)] {
            release();
            if (onContinue) onContinue();
        },
        [release, onNewRun = std::move(onNewRun)] {
            release();
            if (onNewRun) onNewRun();
        });
    return true;
}

void PopupCanvasManager::OpenCharacterSelectPopup() {
    if (!characterSelectPopup) {
        engine::Log::Error("[PopupCanvasManager] CharacterSelectPopupUI not assigned.");
        return;
    }
    characterSelectPopup->InitializeIfNeeded();
    CharacterSelectUIController* controller = characterSelectPopup->Controller();
    // Bound once over the life of the manager. A second handler would ask for the player change
    // twice at each selection.
    if (controller && !characterSelectBound_) {
        characterSelectBound_ = true;
        controller->OnSelectionChanged.Add([](PlayerType type) {
            if (auto* popups = PopupCanvasManager::TryGetInstance())
                popups->HandleCharacterSelection(type);
        });
    }
    UIManager* stack = UIManager::TryGetInstance();
    // Tested before the popup is switched on, so without a stack it is not left active outside of
    // it.
    if (!stack) return;
    // Awake first, so the preselection lands on a controller that knows its slots.
    characterSelectPopup->gameObject().SetActive(true);
    if (controller)
        if (GameManager* game = GameManager::TryGetInstance())
            controller->Select(game->currentPlayerType);
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUIPopupSmall();
    stack->OpenPopup(characterSelectPopup.get());
}

// Being open is not enough: another popup pushed over the character select makes this false while
// talkPopupOpen can still be true.
bool PopupCanvasManager::IsCharacterSelectOnTop() const {
    UIManager* stack = UIManager::TryGetInstance();
    return stack && characterSelectPopup && stack->CurrentOpenPopup() == characterSelectPopup.get();
}

// Covers the two popups opened by talking, the character select and the shop. The shop's popup is
// reached through its controller's view, and a missing controller or view counts as closed.
bool PopupCanvasManager::talkPopupOpen() const {
    if (characterSelectPopup && characterSelectPopup->IsOpen()) return true;
    if (!shopPopupController) return false;
    const PopupUI* shop = shopPopupController->view.get();
    return shop && shop->IsOpen();
}

bool PopupCanvasManager::OpenShop(Player& player) {
    if (!shopPopupController) return false;
    // Switched on before Open, so the controller is active by the time it is given the player.
    shopPopupController->gameObject().SetActive(true);
    shopPopupController->Open(player);
    return true;
}

void PopupCanvasManager::ResetShopInventory(const Room* room) {
    if (shopPopupController) shopPopupController->ResetShopInventory(room);
}

void PopupCanvasManager::OpenBlessRearrange() {
    if (!blessRearrangeController) {
        engine::Log::Error("BlessRearrangeController가 PopupCanvasManager에 연결되지 않았습니다!");
        return;
    }
    GameManager* game = GameManager::TryGetInstance();
    // With no player 0 nothing opens and nothing is logged, unlike the missing controller above.
    if (Player* player = game ? game->GetCharacterByIndex(0) : nullptr)
        blessRearrangeController->Open(*player);
}

void PopupCanvasManager::OpenKarmaShop() {
    if (!karmaUI) {
        engine::Log::Error("[PopupCanvasManager] KarmaUIController not assigned.");
        return;
    }
    // The sound service is optional: without it the shop still opens, only the music stays as it
    // was.
    if (auto* sound = Neighbour<ISoundManager>()) {
        sound->PlayGameOverBGM();
        engine::Log::Info("[PopupCanvasManager] 미르엘 카르마상점 BGM 재생 시작");
    }
    karmaUI->Open();
}

void PopupCanvasManager::CloseKarmaShop() {
    if (karmaUI) karmaUI->Close();
    // The music returns to the default even when there is no karma UI to close. It is not the
    // track that played before the shop but the default one.
    if (auto* sound = Neighbour<ISoundManager>()) {
        sound->PlayDefaultBGM();
        engine::Log::Info("[PopupCanvasManager] 카르마상점 닫힘 - 기본 BGM으로 복원");
    }
}

void PopupCanvasManager::ShowBlessInfoPopup(BlessInstance* bless, engine::Vec2 position) {
    if (!blessInfoPopup) return;
    // Given its content and position before it is pushed, so it does not show those of the last
    // bless. The sound comes after the check above, so a missing popup stays silent.
    blessInfoPopup->Prepare(bless, position);
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUISound("BingoInfoPopup", 1);
    if (UIManager* stack = UIManager::TryGetInstance()) stack->OpenPopup(blessInfoPopup.get());
}

void PopupCanvasManager::OpenBlessInventory() {
    if (!blessInventoryController) {
        engine::Log::Error("[PopupCanvasManager] BlessInventoryController not assigned.");
        return;
    }
    GameManager* game = GameManager::TryGetInstance();
    // Opens even without a player 0 and passes null, where OpenBlessRearrange would do nothing.
    blessInventoryController->Open(game ? game->GetCharacterByIndex(0) : nullptr);
}

BlessingInfoVisController* PopupCanvasManager::GetBlessingInfoVisController() {
    // Found at the first request and kept. A failed lookup is not remembered, so each later call
    // searches again and warns again.
    if (blessingInfoVisController_) return blessingInfoVisController_.get();
    engine::Transform* card = transform().Find(kBlessingInfoVisPath);
    if (!card) {
        engine::Log::Warning(
            "[PopupCanvasManager] BlessingInfoVis transform not found "
            "(SafeArea/BlessingPopups/BlessingInfoVis).");
        return nullptr;
    }
    auto* controller = card->gameObject().GetComponent<BlessingInfoVisController>();
    // The card may exist in the layout without its controller; one is added then, so null is
    // returned only when the card itself is missing.
    if (!controller) controller = &card->gameObject().AddComponent<BlessingInfoVisController>();
    blessingInfoVisController_ = controller;
    return controller;
}

// The same controller seen through its interface, with the same null when the card is not found.
IBlessingCard* PopupCanvasManager::GetBlessingCard() {
    return GetBlessingInfoVisController();
}

void PopupCanvasManager::ShowBlessEffectVisualizer() {
    // Only the object's active state changes and the popup stack is not involved, so hiding must
    // be asked for by HideBlessEffectVisualizer.
    if (blessEffectVisualizer) blessEffectVisualizer->gameObject().SetActive(true);
}

void PopupCanvasManager::HideBlessEffectVisualizer() {
    if (blessEffectVisualizer) blessEffectVisualizer->gameObject().SetActive(false);
}

void PopupCanvasManager::OpenQuestPopup() {
    engine::Log::Info("[PopupCanvasManager] TEST_BUILD: OpenQuestPopup disabled.");
}

void PopupCanvasManager::OpenPostPopup() {
    engine::Log::Info("[PopupCanvasManager] TEST_BUILD: OpenPostPopup disabled.");
}

namespace {

// Looks a popup up at its first use instead of at waking and stores it in the caller's reference,
// so later calls skip the search. A miss leaves the reference null and is tried again next time.
template <class T>
T* FindPopup(engine::Ref<T>& popup, engine::Transform& root, const std::string& path) {
    if (!popup && !path.empty())
        if (engine::Transform* child = root.Find(path))
            popup = child->gameObject().GetComponent<T>();
    return popup.get();
}

}  // namespace

bool PopupCanvasManager::OpenSettingsPopup() {
    SettingsPopupUI* popup = FindPopup(settingsPopup, transform(), settingsPopupPath);
    // Takes the stack on this same object, not the singleton used by the other methods. Both the
    // popup and the stack are checked before the sound, so a failed open makes no noise.
    UIManager* stack = GetComponent<UIManager>();
    if (!popup || !stack) {
        engine::Log::Error("[PopupCanvasManager] SettingsPopupUI not assigned.");
        return false;
    }
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUIPopupSmall();
    stack->OpenPopup(popup);
    return true;
}

bool PopupCanvasManager::OpenSettingsLanguagePopup() {
    SettingsLanguagePopup* popup =
        FindPopup(settingsLanguagePopup, transform(), settingsLanguagePopupPath);
    UIManager* stack = GetComponent<UIManager>();
    if (!popup || !stack) {
        engine::Log::Error("[PopupCanvasManager] SettingsLanguagePopup not assigned.");
        return false;
    }
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUIPopupSmall();
    stack->OpenPopup(popup);
    return true;
}
