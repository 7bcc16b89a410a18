#include "combat/execution/module_kinds.h"

#include <array>
#include <utility>

#include "combat/execution/base_effect_module.h"
#include "combat/execution/projectile_behavior_module.h"

namespace {

using MakeBehavior = std::shared_ptr<BaseBehaviorModule> (*)();

constexpr std::array kBehaviorKinds = {
    std::pair<std::string_view, MakeBehavior>{"ProjectileBehaviorModule",
                                              [] {
                                                  return std::shared_ptr<BaseBehaviorModule>(
                                                      std::make_shared<ProjectileBehaviorModule>());
                                              }},
};

}  // namespace

std::shared_ptr<BaseBehaviorModule> MakeBehaviorModule(std::string_view kind) {
    for (const auto& [name, make] : kBehaviorKinds)
        if (name == kind) return make();
    return nullptr;
}

std::vector<std::string_view> BehaviorModuleKinds() {
    std::vector<std::string_view> names;
    for (const auto& entry : kBehaviorKinds)
        names.push_back(entry.first);
    return names;
}

std::shared_ptr<BaseEffectModule> MakeEffectModule(std::string_view kind) {
    (void)kind;
    return nullptr;
}

std::vector<std::string_view> EffectModuleKinds() {
    return {};
}
