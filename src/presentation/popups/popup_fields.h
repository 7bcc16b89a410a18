#pragma once

#include <optional>
#include <string>

#include "engine/util/json_record.h"
#include "presentation/popups/popup_ui.h"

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

// The fields of a popup's data: every base field, then the popup's own.
#define TESSERA_POPUP_FIELDS(...)                                                              \
    TESSERA_FIELDS(behavior, animType, closeButton, dimImage, dimClickToClose, dimTargetAlpha, \
                   dimFadeInDuration, dimFadeOutDuration, contentRoot, scaleInDuration,        \
                   scaleOutDuration, contentFadeInDuration, contentFadeOutDuration,            \
                   useUnscaledTime, cancelCloses __VA_OPT__(, ) __VA_ARGS__)

// Warnings for bad values of the base's fields.
void CheckPopup(const PopupFields& f, engine::JsonReadReport& report);
// The base's fields onto a popup.
void ApplyPopup(PopupUI& popup, const PopupFields& f);
