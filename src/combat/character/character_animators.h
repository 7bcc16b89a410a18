#pragma once

#include <filesystem>
#include <memory>

#include "core/data/data_load_report.h"
#include "engine/anim/animator_controller_library.h"

// The animator controllers of the characters, one file per kind named after it
// ("combat/animators/Warrior.json", "combat/animators/Slime.json", ...), in the engine's
// controller format.
inline constexpr const char* kCharacterAnimatorsFolder = "combat/animators";

// Loads every controller of the folder under `contentRoot`. A file that fails is reported
// (file, record and field) and left out; the others load. A missing folder is reported and
// gives an empty library.
std::shared_ptr<engine::AnimatorControllerLibrary> LoadCharacterAnimators(
    const std::filesystem::path& contentRoot, DataLoadReport& report);
