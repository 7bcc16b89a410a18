#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/util/result.h"

namespace engine {

// The controllers of one data folder, found by name (the file's stem). Controllers are
// handed out shared, so an animator keeps its controller even if the library goes.
class AnimatorControllerLibrary {
  public:
    // Loads every *.json file directly in `folder`, in file-name order. A file that fails
    // is left out and the others still load; the error lists every failure, one line
    // each. A missing folder is a NotFound error. A name loaded before is replaced.
    Result<void> LoadFolder(const std::filesystem::path& folder);

    void Add(std::shared_ptr<const AnimatorController> controller);
    // Null when absent.
    std::shared_ptr<const AnimatorController> Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t size() const { return controllers_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace engine
