#pragma once

#include <memory>
#include <string_view>
#include <vector>

class BaseBehaviorModule;
class BaseEffectModule;

// Content names behaviour and effect modules by their class names
// ("ProjectileBehaviorModule"). A new module with its fields at their defaults; null for an
// unknown name.
std::shared_ptr<BaseBehaviorModule> MakeBehaviorModule(std::string_view kind);
std::vector<std::string_view> BehaviorModuleKinds();
std::shared_ptr<BaseEffectModule> MakeEffectModule(std::string_view kind);
std::vector<std::string_view> EffectModuleKinds();
