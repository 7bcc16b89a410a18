#include "combat/character/character_animators.h"

#include <sstream>
#include <string>

std::shared_ptr<engine::AnimatorControllerLibrary> LoadCharacterAnimators(
    const std::filesystem::path& contentRoot, DataLoadReport& report) {
    auto library = std::make_shared<engine::AnimatorControllerLibrary>();
    engine::Result<void> loaded = library->LoadFolder(contentRoot / kCharacterAnimatorsFolder);
    if (!loaded) {
        // One line per problem, each already naming its file (or the missing folder).
        std::istringstream lines(loaded.error().message);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) report.Error(line);
    }
    return library;
}
