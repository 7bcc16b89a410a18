/*
 * Turns the JSON description of a transition canvas into a configured TransitionCanvasManager and
 * registers the related interface components by name. Values are read into plain field structs,
 * Check reports those out of range, and the registration lambda copies them to the manager. Child
 * paths are only passed on here; the manager looks them up when it wakes.
 */
#include "presentation/transitions/transition_components.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "presentation/transitions/result_ui.h"
#include "presentation/transitions/transition_canvas_manager.h"
#include "presentation/transitions/transition_text_controller.h"
#include "presentation/transitions/typewriter_title.h"

namespace {

// The type stays text here so that Check can quote an unknown name in its message.
struct EffectFields {
    std::string type;
    std::string image;
    float hiddenValue = 0;
    float shownValue = 1;
    TESSERA_FIELDS(type, image, hiddenValue, shownValue)
};

// The defaults repeat those of TransitionCanvasManager, and the lambda below copies them over the
// manager's own, so change both together. A new setting needs a member, an entry in TESSERA_FIELDS
// and a line in that lambda.
struct TransitionCanvasFields {
    std::vector<EffectFields> transitionEffects;
    std::string resultPanel;
    std::string stageMapPanel;
    float locationTextHoldSeconds = 10;
    std::string floorFormat = "B{0}";
    float transitionDuration = 1;
    float popupFadeDuration = 0.5f;
    std::string coverOnWake;
    // False for a scene's own canvas that goes with its scene (the start scene's), leaving
    // the next scene's canvas to serve.
    bool autoCreateIfMissing = true;
    TESSERA_FIELDS(transitionEffects, resultPanel, stageMapPanel, locationTextHoldSeconds,
                   floorFormat, transitionDuration, popupFadeDuration, coverOnWake,
                   autoCreateIfMissing)
};

// The match is exact: "scroll" or an empty name gives no type.
std::optional<TransitionType> TypeNamed(const std::string& name) {
    if (name == "Scroll") return TransitionType::Scroll;
    if (name == "Circle") return TransitionType::Circle;
    return std::nullopt;
}

// Collects every problem instead of stopping at the first. Each message begins with the field's
// place, for example "transitionEffects[1].type".
void Check(TransitionCanvasFields& f, engine::JsonReadReport& report) {
    for (size_t i = 0; i < f.transitionEffects.size(); ++i) {
        const EffectFields& e = f.transitionEffects[i];
        std::string at = "transitionEffects[" + std::to_string(i) + "].";
        if (!TypeNamed(e.type))
            report.warnings.push_back(at + "type: expected \"Scroll\" or \"Circle\", got \"" +
                                      e.type + "\"");
        // Equal values would hide the difference between covered and clear: with both at 1, an
        // uncover ends at 1, which RunTransition also takes as the shown value.
        if (!std::isfinite(e.hiddenValue) || !std::isfinite(e.shownValue) ||
            e.hiddenValue == e.shownValue)
            report.warnings.push_back(at +
                                      "hiddenValue, shownValue: expected two different "
                                      "finite numbers");
    }
    // Empty is allowed and means that the screen starts clear.
    if (!f.coverOnWake.empty() && !TypeNamed(f.coverOnWake))
        report.warnings.push_back(
            "coverOnWake: expected \"Scroll\", \"Circle\" or nothing, got \"" + f.coverOnWake +
            "\"");
    // Zero is accepted: a wipe or fade of that length skips its loop and goes straight to its end
    // value.
    for (auto [value, name] : {std::pair{f.transitionDuration, "transitionDuration"},
                               std::pair{f.popupFadeDuration, "popupFadeDuration"},
                               std::pair{f.locationTextHoldSeconds, "locationTextHoldSeconds"}})
        if (!(std::isfinite(value) && value >= 0))
            report.warnings.push_back(std::string(name) + ": expected a number of 0 or more");
}

}  // namespace

void RegisterTransitionComponents(engine::ComponentFactory& factory) {
    engine::RegisterFieldsKind<TransitionCanvasFields>(
        factory, "TransitionCanvasManager",
        [](engine::GameObject& object, const TransitionCanvasFields& f) {
            auto& manager = object.AddComponent<TransitionCanvasManager>();
            // An entry with an unknown type is left out, so that type has no wipe and its requests
            // just run their actions.
            for (const EffectFields& e : f.transitionEffects)
                if (auto type = TypeNamed(e.type))
                    manager.effectPaths.push_back({*type, e.image, e.hiddenValue, e.shownValue});
            manager.resultPanelPath = f.resultPanel;
            manager.stageMapPanelPath = f.stageMapPanel;
            manager.locationTextHoldSeconds = f.locationTextHoldSeconds;
            manager.floorFormat = f.floorFormat;
            manager.transitionDuration = f.transitionDuration;
            manager.popupFadeDuration = f.popupFadeDuration;
            // Both an empty and an unknown name become nullopt here, which means no cover on
            // waking.
            manager.coverOnWake = TypeNamed(f.coverOnWake);
            manager.autoCreateIfMissing = f.autoCreateIfMissing;
        });
    factory.Register<ResultUI>("ResultUI");
    factory.Register<StageMapUI>("StageMapUI");
    factory.Register<TransitionTextController>("TransitionTextController");
    factory.Register<TA_AppearWaitDisappear>("TA_AppearWaitDisappear");
}
