#include "world/exits/feature_animator.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_library.h"
#include "engine/core/game_object.h"
#include "engine/core/template_library.h"
#include "engine/util/json_record.h"
#include "world/world_content.h"

namespace {

struct FeatureAnimatorFields {
    std::string controller;
    TESSERA_FIELDS(controller)
};

}  // namespace

void RegisterFeatureAnimator(engine::ComponentFactory& factory) {
    factory.Register(
        "FeatureAnimator",
        [](engine::GameObject& object, const engine::Json& json, engine::JsonReadReport& report) {
            FeatureAnimatorFields f;
            engine::ApplyJson(f, json, report);
            std::shared_ptr<const engine::AnimatorController> controller;
            if (WorldContent* content = WorldContent::TryCurrent(); content && content->animators())
                controller = content->animators()->Find(f.controller);
            if (!controller && !f.controller.empty())
                report.warnings.push_back("controller: unknown animator controller '" +
                                          f.controller + "'");
            object.AddComponent<engine::Animator>(controller);
        },
        [](const engine::Json& json, engine::JsonReadReport& report) {
            FeatureAnimatorFields f;
            engine::ApplyJson(f, json, report);
        });
}
