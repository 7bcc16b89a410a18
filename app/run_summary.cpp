#include "app/run_summary.h"

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_system.h"
#include "combat/health/health_system.h"
#include "combat/player/player.h"
#include "core/data/enum_names.h"
#include "core/data/player_type.h"
#include "core/flow/game_manager.h"
#include "world/grid/grid.h"

namespace tessera {

namespace {

engine::Json DescribeAttack(const AttackSystem* attacks, const AttackData* data) {
    if (!data) return nullptr;
    engine::Json out = engine::Json::object();
    out["name"] = data->name;
    auto instance = attacks ? attacks->GetAttackInstance(*data) : nullptr;
    // Registering an attack starts its cooldown, and so does each use.
    out["cooldownStartedAt"] =
        instance ? engine::Json(instance->LastAttackTime) : engine::Json(nullptr);
    return out;
}

engine::Json DescribePlayer(Player& player) {
    engine::Json out = engine::Json::object();
    out["type"] = EnumName(player.playerType);
    if (Grid* cell = player.thisGrid())
        out["cell"] = engine::Json::array({cell->x(), cell->y()});
    else
        out["cell"] = nullptr;
    HealthSystem* health = player.healthSystem();
    out["health"] = health ? engine::Json(health->CurrentHp()) : engine::Json(nullptr);
    out["shield"] = health ? engine::Json(health->CurrentShield()) : engine::Json(nullptr);
    out["state"] = EnumName(player.currentState());
    auto* attacks = player.gameObject().GetComponent<AttackSystem>();
    out["normalAttack"] = DescribeAttack(attacks, player.NormalAttack());
    out["chargeAttack"] = DescribeAttack(attacks, player.ChargeAttack());
    return out;
}

}  // namespace

engine::Json DescribeRun(int64_t frames, double seconds, uint32_t seed, const std::string& scene) {
    engine::Json out = engine::Json::object();
    out["frames"] = frames;
    out["seconds"] = seconds;
    out["seed"] = seed;
    out["scene"] = scene;
    GameManager* game = GameManager::TryGetInstance();
    engine::Component* component = game ? game->GetCharacterComponentByIndex(0) : nullptr;
    Player* player = component ? component->gameObject().GetComponent<Player>() : nullptr;
    out["player"] = player ? DescribePlayer(*player) : engine::Json(nullptr);
    return out;
}

}  // namespace tessera
