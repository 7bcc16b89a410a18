#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/data/player_type.h"
#include "engine/util/json_record.h"

// The character select popup's texts for each character: keys into one string table.
class CharacterSelectStringDatabase {
  public:
    struct CharacterInfoEntry {
        PlayerType playerType = PlayerType::Warrior;
        std::string subName;
        std::string displayName;
        std::string passiveTitle;
        std::string passiveDescription;
        std::string activeTitle;
        std::string activeDescription;
        TESSERA_FIELDS(playerType, subName, displayName, passiveTitle, passiveDescription,
                       activeTitle, activeDescription)
    };

    std::string table = "CharacterSelect";
    std::vector<CharacterInfoEntry> entries;

    // The entry of `type`, the last one listed when several are; null without one. The
    // lookup is rebuilt when the list has changed size since it was built.
    const CharacterInfoEntry* GetEntry(PlayerType type);
    void BuildLookup();

  private:
    std::map<PlayerType, size_t> lookup_;  // index into entries
    bool built_ = false;
};
