#pragma once

#include <functional>
#include <string>

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/math/vec.h"
#include "presentation/popups/confirm_popup_ui.h"

class BlessBingoPopup;
class BlessEffectVisualizer;
class BlessInfoPopup;
class BlessInstance;
class BlessInventoryController;
class BlessingInfoVisController;
class BlessBingoPopupController;
class BlessRearrangeController;
class CharacterSelectPopupUI;
class KarmaUIController;
namespace QuestSystem {
class QuestUIController;
}
class Player;
class SettingsLanguagePopup;
class SettingsPopupUI;
class ShopPopupController;
enum class PlayerType : int;

// The one component of the game scene's popup canvas: it holds the popups and their
// controllers and offers the openers the rest of the game calls. A popup not in this build
// has an opener that logs that it is not assigned and returns. The character select, shop,
// karma shop and quest popups come from their own layout files (UiLayout). It makes sure a popup
// stack (UIManager) lives on its object and answers the core's IPopupCanvasManager.
//
// The continue prompt holds its own share of the popup pause from the moment it is asked
// for to its answer, so play never runs under it; a close that answers neither (a close-all)
// continues the saved run.
class PopupCanvasManager : public Singleton<PopupCanvasManager>,
                           public IPopupCanvasManager,
                           public IBlessPlacement {
  public:
    static constexpr const char* kBlessingInfoVisPath = "SafeArea/BlessingPopups/BlessingInfoVis";
    static constexpr const char* kNoticePopupsPath = "NoticePopups";

    engine::Ref<ConfirmPopupUI> continuePopup;
    engine::Ref<BlessBingoPopup> blessBingoPopup;
    // Found on the placement popup's object when the manager binds.
    engine::Ref<BlessBingoPopupController> blessBingoPopupController;
    engine::Ref<BlessEffectVisualizer> blessEffectVisualizer;
    engine::Ref<BlessInfoPopup> blessInfoPopup;
    // Found on the board viewer's object.
    engine::Ref<BlessInventoryController> blessInventoryController;
    std::string blessInfoPopupPath;
    std::string blessInventoryPopupPath;
    std::string blessEffectVisualizerPath;
    // Scene files name the prompt by child path, looked up when the manager wakes.
    std::string continuePopupPath;
    std::string blessBingoPopupPath;
    engine::Ref<BlessRearrangeController> blessRearrangeController;
    std::string blessRearrangePopupPath;
    engine::Ref<SettingsPopupUI> settingsPopup;
    engine::Ref<SettingsLanguagePopup> settingsLanguagePopup;
    // Looked up at the first open: the popups may be made from templates after this wakes.
    std::string settingsPopupPath;
    std::string settingsLanguagePopupPath;
    // Each with the small popup sound; false (with the error line) without the popup.
    bool OpenSettingsPopup();
    bool OpenSettingsLanguagePopup();
    // The character select and shop popups: found by child path, else built from the named
    // templates (the layout files) under this canvas when the manager wakes.
    engine::Ref<CharacterSelectPopupUI> characterSelectPopup;
    std::string characterSelectPopupPath;
    std::string characterSelectPopupTemplate;
    engine::Ref<ShopPopupController> shopPopupController;
    std::string shopPopupPath;
    std::string shopPopupTemplate;
    // The karma shop and the quest popup, found by child path when the manager wakes. A
    // template name builds the popup from its layout file under the canvas when the path
    // finds nothing there.
    engine::Ref<KarmaUIController> karmaUI;
    std::string karmaShopPopupPath;
    std::string karmaShopTemplate;
    engine::Ref<QuestSystem::QuestUIController> questUI;
    std::string questPopupPath;
    std::string questPopupTemplate;
    KarmaUIController* GetKarmaUIController() const { return karmaUI.get(); }
    QuestSystem::QuestUIController* GetQuestUIController() const { return questUI.get(); }

    // Opens the continue prompt: continue answers onContinue, the other button onNewRun.
    // Without a prompt: the error line and false.
    bool OpenContinuePrompt(std::function<void()> onContinue,
                            std::function<void()> onNewRun) override;
    bool continuePromptOpen() const { return continuePopup && continuePopup->isOpen(); }
    // The character select or the shop is open (both open from a talk in the world).
    bool talkPopupOpen() const;
    void ResetShopInventory(const Room* room) override;
    bool OpenShop(Player& player) override;
    bool IsCharacterSelectOnTop() const override;

    // The placement popup for a new blessing; onDone once, at its confirm or close.
    bool OpenBlessingPlacement(Player& player, std::shared_ptr<BlessInstance> bless,
                               std::function<void()> onDone) override;
    BlessBingoPopupController* GetBlessBingoPopupController() const {
        return blessBingoPopupController.get();
    }

    // Preselects the character in play and opens the popup; its confirm swaps the player.
    void OpenCharacterSelectPopup() override;
    void OpenBlessRearrange() override;
    void OpenKarmaShop();
    void CloseKarmaShop();
    // The blessing tooltip for `bless`, asked for at `position` (the pointer's screen
    // position); the answer to BingoSlotUI::OnInfoPopupRequested.
    void ShowBlessInfoPopup(BlessInstance* bless, engine::Vec2 position);
    // The board viewer for player 0 (the mini board's button and the HUD).
    void OpenBlessInventory();
    // The altars' card at "SafeArea/BlessingPopups/BlessingInfoVis", given a controller when
    // it has none; null, with a warning each time, while the canvas lacks it.
    BlessingInfoVisController* GetBlessingInfoVisController();
    IBlessingCard* GetBlessingCard() override;
    void ShowBlessEffectVisualizer();
    void HideBlessEffectVisualizer();
    void OpenQuestPopup();
    void OpenPostPopup();

    // The controllers are fetched once, at the first of: enabled with player 0 present, or
    // player 0's first spawn.
    void Initialize(Player* player);
    void Bind(Player* player);
    void Unbind() { bound_ = false; }
    bool bound() const { return bound_; }
    void HandleCharacterSelection(PlayerType type);

  protected:
    void OnSingletonAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSingletonDestroy() override;

  private:
    void HandleSpawned(Player& player);
    void FindLaterPopups();

    bool characterSelectBound_ = false;
    // The popups' objects through UiLayout: the child at `path`, else the named layout built
    // under this canvas. The first kind starts switched off; the second needs a path and
    // answers the component on the object.
    engine::GameObject* FindOrBuildObject(const std::string& path, const std::string& templateName);
    template <class T>
    T* FindOrBuild(const std::string& path, const std::string& templateName);

    bool bound_ = false;
    engine::HandlerId spawnHandler_{};
    engine::HandlerId infoHandler_{};
    engine::Ref<BlessingInfoVisController> blessingInfoVisController_;
};
