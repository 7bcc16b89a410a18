/*
 * Gives pool tests a running engine on a null platform, plus quick builders for the effects and
 * items they need. PoolFixture owns the runtime and steps it frame by frame; MakeEffect and
 * MakeItem return records that point at a template the test keeps alive. RecordingSound takes the
 * place of the sound manager, so a test can read back which clips were asked for, in order and
 * with repeats.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/base_effect_database.h"
#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/data/item_database.h"
#include "core/data/player_database.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace pool_testing {

// Records every one-shot sound instead of playing it.
struct RecordingSound : ISoundManager {
    std::vector<std::pair<std::string, float>> played;
    void PlayDefaultBGM() override {}
    void PlayBlessingBGM() override {}
    void PlayShopBGM() override {}
    void PlayPotRoomBGM() override {}
    void PlayGameOverBGM() override {}
    void PlaySFX(const std::string& clipName, float volumeScale) override {
        played.emplace_back(clipName, volumeScale);
    }
};

inline std::shared_ptr<Effect> MakeEffect(int id, const engine::ObjectTemplate* prefab,
                                          std::string sound = "") {
    auto effect = std::make_shared<Effect>();
    effect->effectID = id;
    effect->name = "Effect" + std::to_string(id);
    effect->effectPrefab = prefab;
    effect->soundEffect = std::move(sound);
    return effect;
}

inline std::shared_ptr<Item> MakeItem(int id, const engine::ObjectTemplate* worldPrefab) {
    auto item = std::make_shared<Item>();
    item->itemID = id;
    item->name = "Item" + std::to_string(id);
    item->worldPrefab = worldPrefab;
    return item;
}

// A runtime with a data registry and the pools, both on root objects; the templates are
// built in code.
class PoolFixture {
  public:
    // Declaration order matters: the runtime takes the platform by reference, and data and pools
    // below are created through the runtime.
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};

    static engine::ObjectTemplate Plain(std::string name) {
        return engine::ObjectTemplate(std::move(name), [](engine::GameObject&) {});
    }

    DataManager& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
    ObjectPoolManager& pools =
        runtime.CreateGameObject("ObjectPoolManager").AddComponent<ObjectPoolManager>();

    void RunSeconds(double seconds) {
        // Counts 64 frames to a second, rounded to the nearest frame: 0.1 s is 6.4, so 6 frames
        // run, and anything under 1/128 s runs none.
        int frames = static_cast<int>(seconds * 64 + 0.5);
        for (int i = 0; i < frames; ++i)
            runtime.RunFrame();
    }
};

}  // namespace pool_testing
