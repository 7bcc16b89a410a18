/*
 * Keeps a list of modules and, inside each module, a map of functions, both looked up by name.
 * Lookups hand out pointers into these containers, or null when the name is unknown, so callers
 * must test the result.
 */
#include "engine/backend/local/server_module.h"

#include <utility>

#include "engine/util/log.h"

namespace engine {

Result<void> ServerModule::OnClientKeysChanged(const std::string&,
                                               const std::vector<std::string>&) {
    return {};
}

const ServerModule::Function* ServerModule::FindFunction(std::string_view name) const {
    auto it = functions_.find(name);
    return it == functions_.end() ? nullptr : &it->second;
}

std::vector<std::string> ServerModule::FunctionNames() const {
    std::vector<std::string> names;
    for (const auto& [name, function] : functions_)
        names.push_back(name);
    return names;
}

// Adding a name twice silently replaces the earlier function, unlike the registry, which refuses a
// second module of the same name.
void ServerModule::AddFunction(std::string name, Function function) {
    functions_[std::move(name)] = std::move(function);
}

bool ServerModuleRegistry::Add(std::unique_ptr<ServerModule> module) {
    if (!module) return false;
    std::string_view name = module->Name();
    if (name.empty()) {
        Log::Warning("[Backend] a server module without a name was not added");
        return false;
    }
    if (Find(name)) {
        Log::Warning("[Backend] server module '", name,
                     "' is already hosted; the second one was not added");
        return false;
    }
    // The registry owns the module from here; a refused one is destroyed when this call's argument
    // goes away.
    modules_.push_back(std::move(module));
    return true;
}

ServerModule* ServerModuleRegistry::Find(std::string_view name) const {
    for (const auto& module : modules_)
        if (module->Name() == name) return module.get();
    return nullptr;
}

}  // namespace engine
