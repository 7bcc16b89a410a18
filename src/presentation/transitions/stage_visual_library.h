#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/data/enum_names.h"
#include "core/data/stage_type.h"
#include "engine/util/json_record.h"
#include "engine/util/result.h"

// A stage's extra rule on the map.
enum class StageAffix : int { None = 0, Cursed = 1, Blessed = 2, GoldBonus = 3, EnemyBoost = 4 };

template <>
struct EnumNames<StageAffix> {
    static constexpr std::string_view typeName = "StageAffix";
    static constexpr std::array entries = {
        std::pair{StageAffix::None, std::string_view("None")},
        std::pair{StageAffix::Cursed, std::string_view("Cursed")},
        std::pair{StageAffix::Blessed, std::string_view("Blessed")},
        std::pair{StageAffix::GoldBonus, std::string_view("GoldBonus")},
        std::pair{StageAffix::EnemyBoost, std::string_view("EnemyBoost")},
    };
};

// The sprites of the stage map's nodes: two groups of node images, which group and content
// icon each stage kind takes, and the affix icons. Content: "presentation/stage_visuals.json".
class StageVisualLibrary {
  public:
    enum class StageSpriteGroup : int { Normal = 0, Special = 1 };

    struct StageTypeRule {
        StageType type = StageType::Combat;
        StageSpriteGroup group = StageSpriteGroup::Normal;
        std::string contentIcon;
        TESSERA_FIELDS(type, group, contentIcon)
    };
    struct AffixIcon {
        StageAffix affix = StageAffix::None;
        std::string icon;
        TESSERA_FIELDS(affix, icon)
    };

    std::vector<std::string> normalVariants;
    std::vector<std::string> specialVariants;
    std::vector<StageTypeRule> typeRules;
    std::vector<AffixIcon> affixIcons;
    TESSERA_FIELDS(normalVariants, specialVariants, typeRules, affixIcons)

    static constexpr const char* kContentFile = "presentation/stage_visuals.json";
    // Reads `contentRoot / file`; problems name the file and the field.
    static engine::Result<StageVisualLibrary> Load(const std::filesystem::path& contentRoot,
                                                   const std::string& file);

    // Rebuilds the lookups from the lists; a later entry for a key replaces an earlier one.
    void OnEnable();
    StageSpriteGroup GetGroup(StageType type) const;
    const std::vector<std::string>& GetArray(StageSpriteGroup group) const;
    // Empty when the group has no sprites; else the one at |variantSeed| mod the count.
    std::string GetStageSprite(StageType type, int variantSeed) const;
    std::string GetContentIcon(StageType type, bool isPlayerHere,
                               const std::string& playerPortrait) const;
    std::string GetAffixIcon(StageAffix affix) const;

  private:
    std::map<StageType, StageSpriteGroup> groupByType_;
    std::map<StageType, std::string> contentIconByType_;
    std::map<StageAffix, std::string> affixByType_;
};

template <>
struct EnumNames<StageVisualLibrary::StageSpriteGroup> {
    static constexpr std::string_view typeName = "StageSpriteGroup";
    static constexpr std::array entries = {
        std::pair{StageVisualLibrary::StageSpriteGroup::Normal, std::string_view("Normal")},
        std::pair{StageVisualLibrary::StageSpriteGroup::Special, std::string_view("Special")},
    };
};
