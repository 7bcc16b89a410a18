/*
 * Reads six enemy kinds from JSON and checks which of them a chapter may spawn. The form that
 * returns a list leaves out the slime offspring, while the form that fills a caller's vector keeps
 * them; both follow the order of the document.
 */
#include "core/data/enemy_database.h"

#include <gtest/gtest.h>

#include "core/data/core_data_loader.h"
#include "core/data/prefab_library.h"
#include "engine/util/log.h"

namespace {

std::vector<EnemyType> Kinds(const std::vector<const EnemyData*>& list) {
    std::vector<EnemyType> kinds;
    for (const EnemyData* data : list)
        kinds.push_back(data->enemyType);
    return kinds;
}

TEST(EnemyDatabaseTest, SpawnableEnemiesFollowTheChapterFlagsAndLeaveOutSlimeOffspring) {
    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary prefabs;
    DataLoadReport report;
    // Bat leaves spawnableChapters out, which means every chapter; Frog's empty list means
    // none.
    auto database = CoreDataLoader(prefabs).ReadEnemies(engine::Json::parse(R"({"enemies": [
        {"enemyType": "Ghoul", "spawnableChapters": ["Prison"]},
        {"enemyType": "Bat"},
        {"enemyType": "MiniSlime", "spawnableChapters": ["All"]},
        {"enemyType": "KingSlime", "spawnableChapters": ["Prison"]},
        {"enemyType": "Slime", "spawnableChapters": ["Library", "Sewer"]},
        {"enemyType": "Frog", "spawnableChapters": []}]})"),
                                                        "enemies.json", report);
    ASSERT_TRUE(report.Clean());
    ASSERT_NE(database, nullptr);

    using E = EnemyType;
    // Ghoul carries the Prison flag and Bat counts for every chapter. MiniSlime and KingSlime
    // match as well but are left out as offspring.
    EXPECT_EQ(Kinds(database->GetSpawnableEnemies(ChapterType::Prison)),
              (std::vector<E>{E::Ghoul, E::Bat}));
    EXPECT_EQ(Kinds(database->GetSpawnableEnemies(ChapterType::Sewer)),
              (std::vector<E>{E::Bat, E::Slime}));
    // A chapter without a flag admits every kind but the two offspring.
    EXPECT_EQ(Kinds(database->GetSpawnableEnemies(ChapterType::None)),
              (std::vector<E>{E::Ghoul, E::Bat, E::Slime, E::Frog}));

    // The wider form keeps the offspring and replaces what the list held.
    std::vector<const EnemyData*> out = {nullptr};
    // The null put in beforehand must be gone afterwards, as Kinds dereferences each entry.
    database->GetSpawnableEnemies(ChapterType::Prison, out);
    EXPECT_EQ(Kinds(out), (std::vector<E>{E::Ghoul, E::Bat, E::MiniSlime, E::KingSlime}));

    // A database without entries, on which Initialize was not called, answers with an empty list.
    EXPECT_TRUE(EnemyDatabase().GetSpawnableEnemies(ChapterType::Prison).empty());
}

}  // namespace
