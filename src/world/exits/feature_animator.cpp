/*
 * Gives the engine's animator kind a callback that fetches the world's controller library from
 * whatever content is current when asked, and returns null while there is no content.
 */
#include "world/exits/feature_animator.h"

#include "engine/anim/animator_controller_library.h"
#include "engine/anim/animator_kind.h"
#include "world/world_content.h"

void RegisterFeatureAnimator(engine::ComponentFactory& factory) {
    engine::RegisterAnimatorKind(factory, "FeatureAnimator",
                                 []() -> const engine::AnimatorControllerLibrary* {
                                     WorldContent* content = WorldContent::TryCurrent();
                                     return content ? content->animators().get() : nullptr;
                                 });
}
