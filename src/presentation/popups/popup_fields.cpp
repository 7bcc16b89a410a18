/*
 * Checks the settings shared by all popup kinds and copies them onto a popup. Two lookups turn the
 * behavior and animation names into enum values; CheckPopup uses them to report unknown names, and
 * ApplyPopup uses the same ones to set the popup, so both agree on what is known.
 */
#include "presentation/popups/popup_fields.h"

#include <cmath>
#include <utility>

namespace {

// The match is exact, case included: "Modal" is found, "modal" gives nullopt. A new name must also
// go into the message in CheckPopup.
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

}  // namespace

// Goes through every setting without stopping at the first bad one, so a single pass reports them
// all.
void CheckPopup(const PopupFields& f, engine::JsonReadReport& report) {
    if (!BehaviorNamed(f.behavior))
        report.warnings.push_back("behavior: expected \"Modal\" or \"Floating\", got \"" +
                                  f.behavior + "\"");
    if (!AnimTypeNamed(f.animType))
        report.warnings.push_back(
            "animType: expected \"None\", \"RectScaleNormal\" or \"RectFade\", got \"" +
            f.animType + "\"");
    // Pairs each duration with its key so that the warning can name it. Zero is allowed; NaN fails
    // the finite test.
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

// Unknown names fall back to Modal and RectScaleNormal, so the optional is never read while empty.
// The other values are copied unchecked, which leaves range checks to CheckPopup.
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
