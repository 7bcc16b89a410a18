/*
 * Loads the stage map's sprite lists from a JSON file and answers which sprite a stage or affix
 * takes. Load reads the lists, then calls OnEnable to build the maps that the getters search. Code
 * that edits the lists directly must call OnEnable again before the getters see the change.
 */
#include "presentation/transitions/stage_visual_library.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

engine::Result<StageVisualLibrary> StageVisualLibrary::Load(
    const std::filesystem::path& contentRoot, const std::string& file) {
    std::ifstream in(contentRoot / file);
    if (!in) return engine::Error(file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    StageVisualLibrary library;
    engine::Result<engine::JsonReadReport> read = engine::ReadRecord(text.str(), library);
    if (!read) return engine::Error(file + ": " + read.error().message);
    // Any warning rejects the whole library; the warnings are joined into one error, one per line,
    // each prefixed with the file name.
    if (!read.value().Clean()) {
        std::string lines;
        for (const std::string& warning : read.value().warnings)
            lines += (lines.empty() ? "" : "\n") + file + ": " + warning;
        return engine::Error(lines);
    }
    library.OnEnable();
    return library;
}

void StageVisualLibrary::OnEnable() {
    groupByType_.clear();
    contentIconByType_.clear();
    affixByType_.clear();
    for (const StageTypeRule& rule : typeRules) {
        groupByType_[rule.type] = rule.group;
        // A rule without an icon adds no entry, so GetContentIcon returns an empty string for a
        // type that has no other rule.
        if (!rule.contentIcon.empty()) contentIconByType_[rule.type] = rule.contentIcon;
    }
    for (const AffixIcon& icon : affixIcons)
        affixByType_[icon.affix] = icon.icon;
}

StageVisualLibrary::StageSpriteGroup StageVisualLibrary::GetGroup(StageType type) const {
    auto found = groupByType_.find(type);
    // A type without a rule falls back to the normal group.
    return found == groupByType_.end() ? StageSpriteGroup::Normal : found->second;
}

const std::vector<std::string>& StageVisualLibrary::GetArray(StageSpriteGroup group) const {
    return group == StageSpriteGroup::Special ? specialVariants : normalVariants;
}

std::string StageVisualLibrary::GetStageSprite(StageType type, int variantSeed) const {
    const std::vector<std::string>& sprites = GetArray(GetGroup(type));
    if (sprites.empty()) return {};
    // In 64 bits: the magnitude of the lowest int has no int.
    const long long seed = std::llabs(static_cast<long long>(variantSeed));
    // With 3 sprites, seeds 7 and -7 both give index 1, so the same seed keeps its sprite as long
    // as the list is unchanged.
    return sprites[static_cast<size_t>(seed % static_cast<long long>(sprites.size()))];
}

std::string StageVisualLibrary::GetContentIcon(StageType type, bool isPlayerHere,
                                               const std::string& playerPortrait) const {
    // An empty portrait falls through to the icon of the stage type.
    if (isPlayerHere && !playerPortrait.empty()) return playerPortrait;
    auto found = contentIconByType_.find(type);
    return found == contentIconByType_.end() ? std::string() : found->second;
}

std::string StageVisualLibrary::GetAffixIcon(StageAffix affix) const {
    auto found = affixByType_.find(affix);
    return found == affixByType_.end() ? std::string() : found->second;
}
