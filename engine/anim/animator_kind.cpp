/*
 * Registers two callbacks under one type name: the first builds an Animator from its JSON, the
 * second only reads the same fields into a throwaway struct, so their problems reach the report
 * without an object.
 */
#include "engine/anim/animator_kind.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_library.h"

namespace engine {

namespace {

struct AnimatorKindFields {
    std::string controller;
    TESSERA_FIELDS(controller)
};

}  // namespace

void RegisterAnimatorKind(ComponentFactory& factory, std::string typeName,
                          std::function<const AnimatorControllerLibrary*()> library) {
    factory.Register(
        std::move(typeName),
        [library = std::move(library)](GameObject& object, const Json& json,
                                       JsonReadReport& report) {
            AnimatorKindFields f;
            ApplyJson(f, json, report);
            std::shared_ptr<const AnimatorController> controller;
            // The library is asked for on every build, not at registration, so one that appears
            // later is still found. An empty callback or a null result leaves the controller null,
            // and the animator is added all the same.
            if (const AnimatorControllerLibrary* found = library ? library() : nullptr)
                controller = found->Find(f.controller);
            if (!controller && !f.controller.empty())
                report.warnings.push_back("controller: unknown animator controller '" +
                                          f.controller + "'");
            object.AddComponent<Animator>(controller);
        },
        [](const Json& json, JsonReadReport& report) {
            AnimatorKindFields f;
            ApplyJson(f, json, report);
        });
}

}  // namespace engine
