/*
 * Looks effects up by id through a map built from the effects list.
 */
#include "core/data/base_effect_database.h"

#include "engine/util/log.h"

void BaseEffectDatabase::Initialize() {
    // The map holds plain pointers owned by the list, so after the list changes Initialize has to
    // run again.
    effectLookup_.clear();
    for (const std::shared_ptr<Effect>& effect : effects)
        if (effect) effectLookup_.try_emplace(effect->effectID, effect.get());
    initialized_ = true;
}

Effect* BaseEffectDatabase::GetEffectByID(int id) {
    if (!initialized_) Initialize();
    auto it = effectLookup_.find(id);
    if (it != effectLookup_.end()) return it->second;
    engine::Log::Warning("EffectDatabase에서 ID '", id, "'에 해당하는 이펙트를 찾을 수 없습니다.");
    return nullptr;
}
