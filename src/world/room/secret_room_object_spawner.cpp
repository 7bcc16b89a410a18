/*
 * Picks one object template by weight, with emptyWeight taking the first slice of the range. Each
 * entry looks its name up on the first request and keeps the result, found or not.
 */
#include "world/room/secret_room_object_spawner.h"

#include "core/data/prefab_library.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

const engine::ObjectTemplate* SecretRoomObjectSpawner::SpawnEntry::Prefab() const {
    if (!looked_) {
        looked_ = true;
        if (!prefab.empty()) {
            resolved_ = PrefabLibrary::Current().Find(prefab);
            if (!resolved_)
                engine::Log::Warning("[SecretRoomObjectSpawner] unknown template '", prefab,
                                     "' in spawnEntries; the entry places nothing");
        }
    }
    return resolved_;
}

bool SecretRoomObjectSpawner::TryGetRandomPrefab(const engine::ObjectTemplate*& prefab) const {
    prefab = nullptr;
    auto counts = [](const SpawnEntry& entry) { return entry.weight > 0 && entry.Prefab(); };
    float total = emptyWeight;
    for (const SpawnEntry& entry : spawnEntries)
        if (counts(entry)) total += entry.weight;
    if (total <= 0) return false;

    float r = engine::Random::Range(0.0f, total);
    if (r < emptyWeight) return false;
    r -= emptyWeight;
    for (const SpawnEntry& entry : spawnEntries) {
        if (!counts(entry)) continue;
        // With emptyWeight 1 and weights 2 and 3 the total is 6; a draw of 4 leaves 3, then 1,
        // then -2, so the second entry wins.
        r -= entry.weight;
        if (r <= 0) {
            prefab = entry.Prefab();
            return true;
        }
    }
    // Reached when float rounding leaves r just above 0.
    return false;
}
