/*
 * Ties the component type names that scene files use to the code that adds each component and
 * copies its settings. A fields struct holds the settings with their defaults, its Check overload,
 * where there is one, adds warnings for bad values, and a lambda in RegisterPopupComponents copies
 * the struct onto the new component. Popup kinds build on PopupFields, which CheckPopup checks and
 * ApplyPopup copies, so a lambda adds by hand just the values its own kind has. Child paths travel
 * through here as plain text, with no lookup.
 */
#include "presentation/popups/popup_components.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/bingo/bingo_slot_ui.h"
#include "presentation/bingo/bless_bingo_popup.h"
#include "presentation/bingo/bless_bingo_popup_controller.h"
#include "presentation/bingo/bless_inventory_controller.h"
#include "presentation/bingo/bless_inventory_popup.h"
#include "presentation/bingo/bless_rearrange_controller.h"
#include "presentation/bingo/bless_rearrange_popup.h"
#include "presentation/bingo/draggable_icon.h"
#include "presentation/bingo/in_game_bingo_controller.h"
#include "presentation/info/bless_effect_visualizer.h"
#include "presentation/info/bless_info_popup.h"
#include "presentation/info/blessing_info_vis_controller.h"
#include "presentation/karma/karma_gauge_ui_controller.h"
#include "presentation/karma/karma_shop_popup.h"
#include "presentation/karma/karma_ui_controller.h"
#include "presentation/popups/confirm_popup_ui.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/popup_fields.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/quests/quest_popup_ui.h"
#include "presentation/quests/quest_ui_controller.h"

namespace {

// Member names double as the keys in the scene file, so renaming one breaks the files that use it.
// A new setting needs three edits: the member, its place in TESSERA_FIELDS and the copy in the
// registering lambda. Left out of the last, it is read and then dropped. Names left out of the
// file stay empty strings.
struct PopupCanvasFields {
    std::string continuePopup;
    std::string blessBingoPopup;
    std::string blessRearrangePopup;
    std::string blessEffectVisualizer;
    std::string blessInfoPopup;
    std::string blessInventoryPopup;
    std::string settingsPopup;
    std::string settingsLanguagePopup;
    std::string characterSelectPopup;
    std::string characterSelectPopupTemplate;
    std::string shopPopup;
    std::string shopPopupTemplate;
    std::string karmaShopPopup;
    std::string karmaShopTemplate;
    std::string questPopup;
    std::string questPopupTemplate;
    TESSERA_FIELDS(continuePopup, blessBingoPopup, blessRearrangePopup, blessEffectVisualizer,
                   blessInfoPopup, blessInventoryPopup, settingsPopup, settingsLanguagePopup,
                   characterSelectPopup, characterSelectPopupTemplate, shopPopup, shopPopupTemplate,
                   karmaShopPopup, karmaShopTemplate, questPopup, questPopupTemplate)
};

// UIManager takes no settings, so the visitor is handed nothing and the body is written out by
// hand instead of with the macro.
struct UIManagerFields {
    template <class Visitor>
    void Fields(Visitor&) {}
};

// The shared popup settings plus the two buttons and two texts of a confirm popup. The buttons
// have default child names, so a prompt whose children are called YesButton and NoButton need not
// name them; the text paths start empty.
struct ConfirmPopupFields : PopupFields {
    std::string yesButtonPath = "YesButton";
    std::string noButtonPath = "NoButton";
    std::string titleText;
    std::string descriptionText;
    bool unansweredConfirms = false;
    TESSERA_POPUP_FIELDS(yesButtonPath, noButtonPath, titleText, descriptionText,
                         unansweredConfirms)
};

// Passes the shared part on to CheckPopup; the paths and the flag added by this struct are taken
// as they come.
void Check(ConfirmPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

// Lists the shared settings one by one because three of them, closeButton, dimClickToClose and
// cancelCloses, are not offered to the file here. ApplyPopup still copies those three, so these
// popups get the PopupFields defaults for them. A setting added to PopupFields has to be added to
// this list too before a bingo popup's file can set it.
struct BingoPopupFields : PopupFields {
    std::string boardView = "Board";
    std::string sourceSlot = "SourceSlot";
    std::string removeSlot = "RemoveSlot";
    std::string confirmButton = "ConfirmButton";
    TESSERA_FIELDS(behavior, animType, dimImage, dimTargetAlpha, dimFadeInDuration,
                   dimFadeOutDuration, contentRoot, scaleInDuration, scaleOutDuration,
                   contentFadeInDuration, contentFadeOutDuration, useUnscaledTime, boardView,
                   sourceSlot, removeSlot, confirmButton)
};

void Check(BingoPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

// A popup with nothing of its own to name.
struct PlainPopupFields : PopupFields {
    TESSERA_POPUP_FIELDS()
};

// With no members of its own, the struct needs just the shared check.
void Check(PlainPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

struct PlacementControllerFields {
    float curseEffectDuration = 0.8f;
    TESSERA_FIELDS(curseEffectDuration)
};

// Zero passes, while -0.5 draws a warning. The test is written as a negated "finite and at least
// 0", so infinity and NaN are caught as well.
void Check(PlacementControllerFields& f, engine::JsonReadReport& report) {
    if (!(std::isfinite(f.curseEffectDuration) && f.curseEffectDuration >= 0))
        report.warnings.push_back("curseEffectDuration: expected a number of 0 or more");
}

struct QuestPopupFields : PopupFields {
    float rowHeight = 40;
    TESSERA_POPUP_FIELDS(rowHeight)
};

// Runs the shared popup checks first, then its own. Unlike a duration, the row height must be
// above zero: 40 passes, 0 and -1 both warn.
void Check(QuestPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
    if (!(std::isfinite(f.rowHeight) && f.rowHeight > 0))
        report.warnings.push_back("rowHeight: expected a number above 0");
}

// The slots are child paths kept in file order, since the whole vector is copied as it stands.
// Everything starts empty, so a shop that names nothing hands empty paths to its controller.
struct KarmaShopFields {
    std::vector<std::string> slots;
    std::string rerollButton;
    std::string reincarnateButton;
    std::string karmaText;
    std::string fallbackIcon;
    TESSERA_FIELDS(slots, rerollButton, reincarnateButton, karmaText, fallbackIcon)
};

// Without these two values in the file, the gauge animates over a quarter of a second on unscaled
// time.
struct KarmaGaugeFields {
    std::string slider;
    std::string gradeText;
    float animDuration = 0.25f;
    bool useUnscaledTime = true;
    TESSERA_FIELDS(slider, gradeText, animDuration, useUnscaledTime)
};

}  // namespace

// The quoted type names are what scene files refer to, so they have to stay as they are even when
// a class is renamed. Each lambda gets the object being built and the fields read for it.
void RegisterPopupComponents(engine::ComponentFactory& factory) {
    // Field names lose the "Path" ending that the manager's members carry, while the template
    // names match on both sides. A path and its template are separate strings, so take care not to
    // cross them when adding a pair.
    engine::RegisterFieldsKind<PopupCanvasFields>(
        factory, "PopupCanvasManager", [](engine::GameObject& object, const PopupCanvasFields& f) {
            auto& manager = object.AddComponent<PopupCanvasManager>();
            manager.continuePopupPath = f.continuePopup;
            manager.blessBingoPopupPath = f.blessBingoPopup;
            manager.blessRearrangePopupPath = f.blessRearrangePopup;
            manager.blessEffectVisualizerPath = f.blessEffectVisualizer;
            manager.blessInfoPopupPath = f.blessInfoPopup;
            manager.blessInventoryPopupPath = f.blessInventoryPopup;
            manager.settingsPopupPath = f.settingsPopup;
            manager.settingsLanguagePopupPath = f.settingsLanguagePopup;
            manager.characterSelectPopupPath = f.characterSelectPopup;
            manager.characterSelectPopupTemplate = f.characterSelectPopupTemplate;
            manager.shopPopupPath = f.shopPopup;
            manager.shopPopupTemplate = f.shopPopupTemplate;
            manager.karmaShopPopupPath = f.karmaShopPopup;
            manager.karmaShopTemplate = f.karmaShopTemplate;
            manager.questPopupPath = f.questPopup;
            manager.questPopupTemplate = f.questPopupTemplate;
        });
    engine::RegisterFieldsKind<UIManagerFields>(
        factory, "UIManager", [](engine::GameObject& object, const UIManagerFields&) {
            object.AddComponent<UIManager>();
        });
    // ApplyPopup sees the fields through their PopupFields base, so the four paths that belong to
    // this kind are copied after it.
    engine::RegisterFieldsKind<BingoPopupFields>(
        factory, "BlessBingoPopup", [](engine::GameObject& object, const BingoPopupFields& f) {
            auto& popup = object.AddComponent<BlessBingoPopup>();
            ApplyPopup(popup, f);
            popup.boardViewPath = f.boardView;
            popup.sourceSlotPath = f.sourceSlot;
            popup.removeSlotPath = f.removeSlot;
            popup.confirmButtonPath = f.confirmButton;
        });
    // The curse effect's length is a setting of the controller, not of the popup, so it is given
    // in the controller's own entry.
    engine::RegisterFieldsKind<PlacementControllerFields>(
        factory, "BlessBingoPopupController",
        [](engine::GameObject& object, const PlacementControllerFields& f) {
            object.AddComponent<BlessBingoPopupController>().curseEffectDuration =
                f.curseEffectDuration;
        });
    engine::RegisterFieldsKind<BingoPopupFields>(
        factory, "BlessRearrangePopup", [](engine::GameObject& object, const BingoPopupFields& f) {
            ApplyPopup(object.AddComponent<BlessRearrangePopup>(), f);
        });
    // Registered by type alone, as are the other plain Register calls below: no fields struct
    // stands behind them and nothing is copied from the file.
    factory.Register<BlessRearrangeController>("BlessRearrangeController");
    engine::RegisterFieldsKind<PlainPopupFields>(
        factory, "BlessInfoPopup", [](engine::GameObject& object, const PlainPopupFields& f) {
            ApplyPopup(object.AddComponent<BlessInfoPopup>(), f);
        });
    engine::RegisterFieldsKind<PlainPopupFields>(
        factory, "BlessInventoryPopup", [](engine::GameObject& object, const PlainPopupFields& f) {
            ApplyPopup(object.AddComponent<BlessInventoryPopup>(), f);
        });
    factory.Register<BlessInventoryController>("BlessInventoryController");
    factory.Register<BlessingInfoVisController>("BlessingInfoVisController");
    factory.Register<BlessEffectVisualizer>("BlessEffectVisualizer");
    factory.Register<DraggableIcon>("DraggableIcon");
    engine::RegisterFieldsKind<PlainPopupFields>(
        factory, "KarmaShopPopup", [](engine::GameObject& object, const PlainPopupFields& f) {
            ApplyPopup(object.AddComponent<KarmaShopPopup>(), f);
        });
    // This controller is a kind apart from KarmaShopPopup: the popup gets the shared look and
    // timing, and the controller gets the paths of the parts it works with.
    engine::RegisterFieldsKind<KarmaShopFields>(
        factory, "KarmaUIController", [](engine::GameObject& object, const KarmaShopFields& f) {
            auto& shop = object.AddComponent<KarmaUIController>();
            shop.slotPaths = f.slots;
            shop.rerollButtonPath = f.rerollButton;
            shop.reincarnateButtonPath = f.reincarnateButton;
            shop.karmaTextPath = f.karmaText;
            shop.fallbackIcon = f.fallbackIcon;
        });
    engine::RegisterFieldsKind<KarmaGaugeFields>(
        factory, "KarmaGaugeUIController",
        [](engine::GameObject& object, const KarmaGaugeFields& f) {
            auto& gauge = object.AddComponent<KarmaGaugeUIController>();
            gauge.sliderPath = f.slider;
            gauge.gradeTextPath = f.gradeText;
            gauge.animDuration = f.animDuration;
            gauge.useUnscaledTime = f.useUnscaledTime;
        });
    engine::RegisterFieldsKind<QuestPopupFields>(
        factory, "QuestPopupUI", [](engine::GameObject& object, const QuestPopupFields& f) {
            auto& popup = object.AddComponent<QuestSystem::QuestPopupUI>();
            ApplyPopup(popup, f);
            popup.rowHeight = f.rowHeight;
        });
    factory.Register<QuestSystem::QuestUIController>("QuestUIController");
    factory.Register<InGameBingoController>("InGameBingoController");
    factory.Register<BingoSlotUI>("BingoSlotUI");
    factory.Register<BingoBoardView>("BingoBoardView");
    // The file speaks of yes and no, the component of confirm and cancel: yesButtonPath becomes
    // confirmButtonPath and noButtonPath becomes cancelButtonPath. Swapping the two would turn
    // every answer round.
    engine::RegisterFieldsKind<ConfirmPopupFields>(
        factory, "ConfirmPopupUI", [](engine::GameObject& object, const ConfirmPopupFields& f) {
            auto& popup = object.AddComponent<ConfirmPopupUI>();
            ApplyPopup(popup, f);
            popup.confirmButtonPath = f.yesButtonPath;
            popup.cancelButtonPath = f.noButtonPath;
            popup.titleTextPath = f.titleText;
            popup.descriptionTextPath = f.descriptionText;
            popup.unansweredConfirms = f.unansweredConfirms;
        });
}
