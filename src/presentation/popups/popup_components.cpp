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
#include "presentation/bingo/bless_rearrange_controller.h"
#include "presentation/bingo/bless_rearrange_popup.h"
#include "presentation/bingo/in_game_bingo_controller.h"
#include "presentation/karma/karma_gauge_ui_controller.h"
#include "presentation/karma/karma_shop_popup.h"
#include "presentation/karma/karma_ui_controller.h"
#include "presentation/popups/confirm_popup_ui.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/quests/quest_popup_ui.h"
#include "presentation/quests/quest_ui_controller.h"

namespace {

struct PopupCanvasFields {
    std::string continuePopup;
    std::string blessBingoPopup;
    std::string blessRearrangePopup;
    std::string blessEffectVisualizer;
    std::string karmaShopPopup;
    std::string karmaShopTemplate;
    std::string questPopup;
    std::string questPopupTemplate;
    TESSERA_FIELDS(continuePopup, blessBingoPopup, blessRearrangePopup, blessEffectVisualizer,
                   karmaShopPopup, karmaShopTemplate, questPopup, questPopupTemplate)
};

struct UIManagerFields {
    template <class Visitor>
    void Fields(Visitor&) {}
};

// What every popup's data may set, with the base's defaults.
struct PopupFields {
    std::string behavior = "Modal";
    std::string animType = "RectScaleNormal";
    std::string closeButton;
    std::string dimImage;
    bool dimClickToClose = true;
    float dimTargetAlpha = 0.8f;
    float dimFadeInDuration = 0.12f;
    float dimFadeOutDuration = 0.12f;
    std::string contentRoot;
    float scaleInDuration = 0.25f;
    float scaleOutDuration = 0.2f;
    float contentFadeInDuration = 0.2f;
    float contentFadeOutDuration = 0.15f;
    bool useUnscaledTime = true;
    bool cancelCloses = true;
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

std::optional<PopupBehavior> BehaviorNamed(const std::string& name) {
    if (name == "Modal") return PopupBehavior::Modal;
    if (name == "Floating") return PopupBehavior::Floating;
    return std::nullopt;
}

std::optional<PopupAnimType> AnimTypeNamed(const std::string& name) {
    if (name == "None") return PopupAnimType::None;
    if (name == "RectScaleNormal") return PopupAnimType::RectScaleNormal;
    if (name == "RectFade") return PopupAnimType::RectFade;
    return std::nullopt;
}

void CheckPopup(const PopupFields& f, engine::JsonReadReport& report) {
    if (!BehaviorNamed(f.behavior))
        report.warnings.push_back("behavior: expected \"Modal\" or \"Floating\", got \"" +
                                  f.behavior + "\"");
    if (!AnimTypeNamed(f.animType))
        report.warnings.push_back(
            "animType: expected \"None\", \"RectScaleNormal\" or \"RectFade\", got \"" +
            f.animType + "\"");
    for (auto [value, name] : {std::pair{f.dimFadeInDuration, "dimFadeInDuration"},
                               std::pair{f.dimFadeOutDuration, "dimFadeOutDuration"},
                               std::pair{f.scaleInDuration, "scaleInDuration"},
                               std::pair{f.scaleOutDuration, "scaleOutDuration"},
                               std::pair{f.contentFadeInDuration, "contentFadeInDuration"},
                               std::pair{f.contentFadeOutDuration, "contentFadeOutDuration"}})
        if (!(std::isfinite(value) && value >= 0))
            report.warnings.push_back(std::string(name) + ": expected a number of 0 or more");
    if (!std::isfinite(f.dimTargetAlpha))
        report.warnings.push_back("dimTargetAlpha: expected a number");
}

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

struct PlacementControllerFields {
    float curseEffectDuration = 0.8f;
    TESSERA_FIELDS(curseEffectDuration)
};

void Check(PlacementControllerFields& f, engine::JsonReadReport& report) {
    if (!(std::isfinite(f.curseEffectDuration) && f.curseEffectDuration >= 0))
        report.warnings.push_back("curseEffectDuration: expected a number of 0 or more");
}

struct PlainPopupFields : PopupFields {
    TESSERA_FIELDS(behavior, animType, closeButton, dimImage, dimClickToClose, dimTargetAlpha,
                   dimFadeInDuration, dimFadeOutDuration, contentRoot, scaleInDuration,
                   scaleOutDuration, contentFadeInDuration, contentFadeOutDuration, useUnscaledTime,
                   cancelCloses)
};

void Check(PlainPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

struct QuestPopupFields : PopupFields {
    float rowHeight = 40;
    TESSERA_FIELDS(behavior, animType, closeButton, dimImage, dimClickToClose, dimTargetAlpha,
                   dimFadeInDuration, dimFadeOutDuration, contentRoot, scaleInDuration,
                   scaleOutDuration, contentFadeInDuration, contentFadeOutDuration, useUnscaledTime,
                   cancelCloses, rowHeight)
};

void Check(QuestPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
    if (!(std::isfinite(f.rowHeight) && f.rowHeight > 0))
        report.warnings.push_back("rowHeight: expected a number above 0");
}

struct KarmaShopFields {
    std::vector<std::string> slots;
    std::string rerollButton;
    std::string reincarnateButton;
    std::string karmaText;
    std::string fallbackIcon;
    TESSERA_FIELDS(slots, rerollButton, reincarnateButton, karmaText, fallbackIcon)
};

struct KarmaGaugeFields {
    std::string slider;
    std::string gradeText;
    float animDuration = 0.25f;
    bool useUnscaledTime = true;
    TESSERA_FIELDS(slider, gradeText, animDuration, useUnscaledTime)
};

void ApplyPopup(PopupUI& popup, const PopupFields& f) {
    popup.behavior = BehaviorNamed(f.behavior).value_or(PopupBehavior::Modal);
    popup.animType = AnimTypeNamed(f.animType).value_or(PopupAnimType::RectScaleNormal);
    popup.closeButtonPath = f.closeButton;
    popup.dimImagePath = f.dimImage;
    popup.dimClickToClose = f.dimClickToClose;
    popup.dimTargetAlpha = f.dimTargetAlpha;
    popup.dimFadeInDuration = f.dimFadeInDuration;
    popup.dimFadeOutDuration = f.dimFadeOutDuration;
    popup.contentRootPath = f.contentRoot;
    popup.scaleInDuration = f.scaleInDuration;
    popup.scaleOutDuration = f.scaleOutDuration;
    popup.contentFadeInDuration = f.contentFadeInDuration;
    popup.contentFadeOutDuration = f.contentFadeOutDuration;
    popup.useUnscaledTime = f.useUnscaledTime;
    popup.cancelCloses = f.cancelCloses;
}

}  // namespace

void RegisterPopupComponents(engine::ComponentFactory& factory) {
    engine::RegisterFieldsKind<PopupCanvasFields>(
        factory, "PopupCanvasManager", [](engine::GameObject& object, const PopupCanvasFields& f) {
            auto& manager = object.AddComponent<PopupCanvasManager>();
            manager.continuePopupPath = f.continuePopup;
            manager.blessBingoPopupPath = f.blessBingoPopup;
            manager.blessRearrangePopupPath = f.blessRearrangePopup;
            manager.karmaShopPopupPath = f.karmaShopPopup;
            manager.karmaShopTemplate = f.karmaShopTemplate;
            manager.questPopupPath = f.questPopup;
            manager.questPopupTemplate = f.questPopupTemplate;
            (void)f.blessEffectVisualizer;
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
        factory, "KarmaShopPopup", [](engine::GameObject& object, const PlainPopupFields& f) {
            ApplyPopup(object.AddComponent<KarmaShopPopup>(), f);
        });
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
