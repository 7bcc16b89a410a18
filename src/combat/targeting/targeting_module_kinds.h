#pragma once

#include <memory>
#include <string_view>
#include <vector>

class BaseTargetingModule;

// Content names a targeting module by its class name ("CasterAdjacentGridTargetingModule").
// A new module with its fields at their defaults; null for an unknown name.
std::shared_ptr<BaseTargetingModule> MakeTargetingModule(std::string_view kind);
// Every name MakeTargetingModule knows, for messages.
std::vector<std::string_view> TargetingModuleKinds();
