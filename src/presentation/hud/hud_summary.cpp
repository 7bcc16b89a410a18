/*
 * Reads the HUD into JSON by following FixedCanvasManager to its status panel and from there to
 * the bars and labels. It refreshes nothing, so the values are whatever the last update left in
 * the widgets.
 */
#include "presentation/hud/hud_summary.h"

#include "engine/ui/text.h"
#include "presentation/hud/energy_bar_ui.h"
#include "presentation/hud/fixed_canvas_manager.h"
#include "presentation/hud/health_shield_bar_ui.h"
#include "presentation/hud/status_info_popup_ui.h"

namespace {

// A missing label gives null and a blank one an empty string, so the two stay apart in the
// summary.
engine::Json TextOf(const engine::Ref<engine::ui::Text>& label) {
    return label ? engine::Json(label->text()) : engine::Json(nullptr);
}

}  // namespace

engine::Json DescribeHud() {
    FixedCanvasManager* hud = FixedCanvasManager::TryGetInstance();
    StatusInfoPopupUI* panel = hud ? hud->mobileStatusInfoPopupP1.get() : nullptr;
    // Covers both a missing HUD and a HUD without a panel; past this point a missing part becomes
    // null under its own key.
    if (!panel) return nullptr;
    engine::Json out = engine::Json::object();
    out["hearts"] = panel->healthShieldUI ? engine::Json(panel->healthShieldUI->ShownSprites())
                                          : engine::Json(nullptr);
    out["energyAlphas"] =
        panel->energyUI ? engine::Json(panel->energyUI->TargetAlphas()) : engine::Json(nullptr);
    out["stats"] = {{"attack", TextOf(panel->attackText)},
                    {"defenceRate", TextOf(panel->defenceRateText)},
                    {"criticalRate", TextOf(panel->criticalRateText)},
                    {"criticalDamage", TextOf(panel->criticalDamageRateText)}};
    out["currencies"] = {{"gold", TextOf(panel->goldText)},
                         {"keys", TextOf(panel->keyText)},
                         {"pickaxes", TextOf(panel->pickaxeText)}};
    return out;
}
