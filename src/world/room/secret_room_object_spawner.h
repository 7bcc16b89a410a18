#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/util/json_record.h"

namespace engine {
class ObjectTemplate;
}

// A tile marker of side rooms: the tile becomes one object picked by weight from its
// entries, or nothing (emptyWeight).
class SecretRoomObjectSpawner : public engine::Component {
  public:
    struct SpawnEntry {
        // The template's name in files ("prefab"), found in PrefabLibrary::Current() the
        // first time the entry is asked for it: templates load one by one, so a spawner's
        // file may name one that loads after it.
        std::string prefab;
        float weight = 1;
        // For designers; nothing reads it.
        std::string note;

        SpawnEntry() = default;
        SpawnEntry(const engine::ObjectTemplate* prefabTemplate, float entryWeight)
            : weight(entryWeight), resolved_(prefabTemplate), looked_(true) {}

        // The template, or null when the name is empty or unknown (warned once).
        const engine::ObjectTemplate* Prefab() const;

        template <class V>
        void Fields(V& v) {
            v("prefab", prefab);
            v("weight", weight);
            v("note", note);
        }

      private:
        mutable const engine::ObjectTemplate* resolved_ = nullptr;
        mutable bool looked_ = false;
    };

    std::vector<SpawnEntry> spawnEntries;
    float emptyWeight = 0;
    TESSERA_FIELDS(spawnEntries, emptyWeight)

    // One weighted draw over emptyWeight and the entries that have a template and a weight
    // above 0, with the engine's global random source. False (and `prefab` null) when the
    // draw lands on nothing or there is nothing to draw from.
    bool TryGetRandomPrefab(const engine::ObjectTemplate*& prefab) const;
};
