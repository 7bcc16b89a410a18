/*
 * Checks the weighted draw that decides which template, if any, a SecretRoomObjectSpawner places.
 * Pick() feeds it scripted rolls and records how many were used, so the borders between entries
 * can be tested exactly. A long seeded run checks the share of empty results, and the last test
 * covers entries that name their template in JSON.
 */
#include "world/room/secret_room_object_spawner.h"

#include <gtest/gtest.h>

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace {

using Entry = SecretRoomObjectSpawner::SpawnEntry;

class SecretRoomObjectSpawnerTest : public ::testing::Test {
  protected:
    const engine::ObjectTemplate* Pick(std::vector<float> rolls) {
        auto source = engine::ScriptedRandomSource::FromValues(std::move(rolls));
        engine::ScopedRandomSource scoped(source);
        const engine::ObjectTemplate* prefab = &bench;  // must be cleared by the call
        bool picked = spawner.TryGetRandomPrefab(prefab);
        // The return value and the out pointer must agree: true with a template, false with null.
        EXPECT_EQ(picked, prefab != nullptr);
        draws = source.Draws();
        return prefab;
    }

    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::ObjectTemplate bench{"Bench", nullptr}, statue{"Statue", nullptr};
    SecretRoomObjectSpawner& spawner =
        runtime.CreateGameObject("marker").AddComponent<SecretRoomObjectSpawner>();
    size_t draws = 0;
};

TEST_F(SecretRoomObjectSpawnerTest, NothingToDrawFromDrawsNothing) {
    // Each entry is ruled out for its own reason: no template, weight 0, negative weight.
    spawner.spawnEntries = {Entry(nullptr, 5), Entry(&bench, 0), Entry(&statue, -2)};
    EXPECT_EQ(Pick({0.5f}), nullptr);
    EXPECT_EQ(draws, 0u);
}

TEST_F(SecretRoomObjectSpawnerTest, TheDrawWalksTheCountingEntriesAfterTheEmptyWeight) {
    spawner.emptyWeight = 1;
    // The entry without a template does not count despite its weight of 9, so the total is 1 + 1 +
    // 2 = 4.
    spawner.spawnEntries = {Entry(&bench, 1), Entry(nullptr, 9), Entry(&statue, 2)};
    struct Case {
        float roll;  // of the total 4
        const engine::ObjectTemplate* expected;
    };
    // A roll is scaled by 4. 0.24 gives 0.96, still inside the empty weight, while 0.25 gives
    // exactly 1 and already picks the bench. 0.5 gives 2, the bench's upper end, which still
    // belongs to it; 0.51 gives 2.04 and picks the statue.
    const Case cases[] = {
        {0.0f, nullptr}, {0.24f, nullptr}, {0.25f, &bench},
        {0.5f, &bench},  {0.51f, &statue}, {1.0f, &statue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pick({c.roll}), c.expected) << c.roll;
}

TEST_F(SecretRoomObjectSpawnerTest, AnEmptyWeightOfOneAgainstThreePlacesNothingOnceInFour) {
    spawner.emptyWeight = 1;
    spawner.spawnEntries = {Entry(&bench, 3)};
    engine::Xorshift128 seeded(20240611);
    engine::ScopedRandomSource scoped(seeded);
    int empty = 0;
    const int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const engine::ObjectTemplate* prefab = nullptr;
        if (!spawner.TryGetRandomPrefab(prefab)) ++empty;
    }
    // About 1000 of the 4000 draws should be empty, give or take 100.
    EXPECT_NEAR(empty, kDraws / 4, kDraws / 40);
}

TEST_F(SecretRoomObjectSpawnerTest, TemplateNamesResolveInTheLibraryWhenFirstNeeded) {
    engine::JsonReadReport report;
    engine::ApplyJson(spawner, engine::Json::parse(R"({"emptyWeight": 0, "spawnEntries": [
        {"prefab": "Shrine", "weight": 1, "note": "added later"}, {"prefab": "Nowhere"}]})"),
                      report);
    ASSERT_TRUE(report.Clean());
    // Added only after the JSON was read, so the name has to be looked up at the first pick, not
    // while reading.
    PrefabLibrary::Current().Add(engine::ObjectTemplate("Shrine", nullptr));
    const engine::ObjectTemplate* shrine = PrefabLibrary::Current().Find("Shrine");
    EXPECT_EQ(Pick({1.0f}), shrine);
    EXPECT_EQ(Pick({1.0f}), shrine);
    // Two picks, one warning: the unknown name is not reported again.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SecretRoomObjectSpawner] unknown template 'Nowhere' in "
                             "spawnEntries; the entry places nothing"));
}

}  // namespace
