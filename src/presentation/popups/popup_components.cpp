#include "presentation/popups/popup_components.h"

#include <cmath>
#include <optional>
#include <string>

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
#include "presentation/popups/confirm_popup_ui.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/popup_fields.h"
#include "presentation/popups/ui_manager.h"

namespace {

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
    TESSERA_FIELDS(continuePopup, blessBingoPopup, blessRearrangePopup, blessEffectVisualizer,
                   blessInfoPopup, blessInventoryPopup, settingsPopup, settingsLanguagePopup,
                   characterSelectPopup, characterSelectPopupTemplate, shopPopup, shopPopupTemplate)
};

struct UIManagerFields {
    template <class Visitor>
    void Fields(Visitor&) {}
};

struct ConfirmPopupFields : PopupFields {
    std::string yesButtonPath = "YesButton";
    std::string noButtonPath = "NoButton";
    std::string titleText;
    std::string descriptionText;
    bool unansweredConfirms = false;
    TESSERA_FIELDS(behavior, animType, closeButton, dimImage, dimClickToClose, dimTargetAlpha,
                   dimFadeInDuration, dimFadeOutDuration, contentRoot, scaleInDuration,
                   scaleOutDuration, contentFadeInDuration, contentFadeOutDuration, useUnscaledTime,
                   cancelCloses, yesButtonPath, noButtonPath, titleText, descriptionText,
                   unansweredConfirms)
};

void Check(ConfirmPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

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
    TESSERA_FIELDS(behavior, animType, closeButton, dimImage, dimClickToClose, dimTargetAlpha,
                   dimFadeInDuration, dimFadeOutDuration, contentRoot, scaleInDuration,
                   scaleOutDuration, contentFadeInDuration, contentFadeOutDuration, useUnscaledTime,
                   cancelCloses)
};

void Check(PlainPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

struct PlacementControllerFields {
    float curseEffectDuration = 0.8f;
    TESSERA_FIELDS(curseEffectDuration)
};

void Check(PlacementControllerFields& f, engine::JsonReadReport& report) {
    if (!(std::isfinite(f.curseEffectDuration) && f.curseEffectDuration >= 0))
        report.warnings.push_back("curseEffectDuration: expected a number of 0 or more");
}

}  // namespace

void RegisterPopupComponents(engine::ComponentFactory& factory) {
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
        });
    engine::RegisterFieldsKind<UIManagerFields>(
        factory, "UIManager", [](engine::GameObject& object, const UIManagerFields&) {
            object.AddComponent<UIManager>();
        });
    engine::RegisterFieldsKind<BingoPopupFields>(
        factory, "BlessBingoPopup", [](engine::GameObject& object, const BingoPopupFields& f) {
            auto& popup = object.AddComponent<BlessBingoPopup>();
            ApplyPopup(popup, f);
            popup.boardViewPath = f.boardView;
            popup.sourceSlotPath = f.sourceSlot;
            popup.removeSlotPath = f.removeSlot;
            popup.confirmButtonPath = f.confirmButton;
        });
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
    factory.Register<InGameBingoController>("InGameBingoController");
    factory.Register<BingoSlotUI>("BingoSlotUI");
    factory.Register<BingoBoardView>("BingoBoardView");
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
