/*
 * Fills a name-to-controller map from the JSON files of a folder and hands the entries out as
 * shared pointers. LoadFolder lists and sorts the files, loads one after another and passes each
 * success to Add, while failure messages are gathered into one error at the end. A returned error
 * therefore doesn't mean that nothing was loaded.
 */
#include "engine/anim/animator_controller_library.h"

#include <algorithm>
#include <system_error>

#include "engine/anim/animator_controller_loader.h"

namespace engine {

Result<void> AnimatorControllerLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return Error(folder.string() + ": no such folder", ErrorKind::NotFound);
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // The comparison is exact and case-sensitive, and subfolders are not entered.
        if (it->path().extension() == ".json" && it->is_regular_file(error))
            files.push_back(it->path());
    }
    if (error) return Error(folder.string() + ": " + error.message());
    // Directory iteration has no defined order; sorting makes the load order and the error text
    // repeatable.
    std::sort(files.begin(), files.end());

    std::string failures;
    for (const std::filesystem::path& file : files) {
        Result<AnimatorController> loaded = LoadAnimatorControllerFile(file);
        if (!loaded) {
            if (!failures.empty()) failures += "\n";
            failures += loaded.error().message;
            continue;
        }
        Add(std::make_shared<const AnimatorController>(std::move(loaded).value()));
    }
    if (!failures.empty()) return Error(std::move(failures), ErrorKind::InvalidArgument);
    return {};
}

void AnimatorControllerLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
    // A null controller is dropped, so a null from Find means the name is absent.
    if (!controller) return;
    std::string name = controller->name;
    controllers_[std::move(name)] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Find(
    std::string_view name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimatorControllerLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(controllers_.size());
    for (const auto& [name, controller] : controllers_) {
        (void)controller;
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
