/*
 * Keeps the data folder, preferences and content root in one static State shared by the whole
 * program. Configure must run before the folder and preferences are used, and the accessors assert
 * this.
 */
#include "engine/core/application.h"

#include <cassert>

#include "engine/util/log.h"

#ifndef TESSERA_VERSION
#define TESSERA_VERSION "0.0.0"
#endif

namespace engine {

Application::State& Application::state() {
    // Built on the first call, so it exists whenever another method needs it.
    static State s;
    return s;
}

void Application::Configure(const std::filesystem::path& root) {
    // Unsaved changes must reach the old preference file before the root changes. The content root
    // is left as it was.
    Reset();
    state().folder = std::make_unique<DataFolder>(root);
    state().preferences = std::make_unique<Preferences>(root / kPreferencesFile);
    state().preferences->Load();
}

void Application::Reset() {
    if (state().preferences) SavePreferences();
    state().preferences.reset();
    state().folder.reset();
}

DataFolder& Application::dataFolder() {
    assert(state().folder && "Application::Configure was not called");
    return *state().folder;
}

Preferences& Application::preferences() {
    assert(state().preferences && "Application::Configure was not called");
    return *state().preferences;
}

bool Application::SavePreferences() {
    // Having nothing to save counts as success.
    if (!state().preferences || !state().preferences->Dirty()) return true;
    bool ok = state().preferences->Save();
    if (!ok) Log::Error("[Application] preferences could not be saved");
    return ok;
}

std::string Application::version() {
    return TESSERA_VERSION;
}

std::string Application::platformName() {
    return "Linux";
}

}  // namespace engine
