#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/stats/character_data.h"
#include "core/data/data_load_report.h"
#include "core/data/enemy_type.h"
#include "core/data/player_type.h"
#include "engine/util/json_record.h"

// The character data of every playable character and every enemy kind.
class CharacterDatabase {
  public:
    struct PlayerEntry {
        PlayerType playerType = PlayerType::Warrior;
        CharacterData data;
    };
    struct EnemyEntry {
        EnemyType enemyType = EnemyType::Ghoul;
        CharacterData data;
    };

    // In content order; the first entry of a kind is the one found.
    std::vector<PlayerEntry> players;
    std::vector<EnemyEntry> enemies;

    // Null for a kind without an entry.
    const CharacterData* ForPlayer(PlayerType type) const;
    const CharacterData* ForEnemy(EnemyType type) const;
};

inline constexpr const char* kCharactersFile = "combat/characters.json";

// Reads the document of "combat/characters.json":
//
//   { "players": [ { "playerType": "Warrior", "maxHp": 10, "moveSpeed": 0.3, ... } ],
//     "enemies": [ { "enemyType": "Slime", "maxHp": 4, "moveSpeed": 0.5, ... } ] }
//
// Every problem is reported with file, record and field and never stops the load: a record
// without a kind is skipped, a bad field keeps its default, a repeated kind is kept with a
// warning, a playable character without an entry is warned about.
std::shared_ptr<CharacterDatabase> ReadCharacterDatabase(const engine::Json& document,
                                                         const std::string& source,
                                                         DataLoadReport& report);
