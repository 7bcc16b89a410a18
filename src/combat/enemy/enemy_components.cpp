/*
 * Turns the JSON records of template files into enemy and health bar components. The five enemy
 * kinds share one record and one Apply, and differ only in the class that is added to the object.
 */
#include "combat/enemy/enemy_components.h"

#include <string>

#include "combat/enemy/enemy.h"
#include "combat/enemy/enemy_boss.h"
#include "combat/enemy/enemy_slime.h"
#include "combat/enemy/hp_bar_behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/hex_color.h"
#include "engine/util/json_record.h"

namespace {

// The initial values stand in for fields a template leaves out. The two boss fields are read for
// every kind but reach only bosses.
struct EnemyFields {
    EnemyType enemyType = EnemyType::Ghoul;
    bool isRemainCorpse = false;
    // Kept as text so that Check can quote a malformed value in its warning.
    std::string remainCorpseColor = "#4e4a4e";
    std::string bossKillPrefab;
    std::string bossHpCutSilver;
    TESSERA_FIELDS(enemyType, isRemainCorpse, remainCorpseColor, bossKillPrefab, bossHpCutSilver)
};

struct HpBarFields {
    std::string hpBar = "Bar";
    std::string hpBarBack = "BarBack";
    std::string frame = "Frame";
    std::string backGround = "Back";
    float lerpSpeed = 1;
    float visibilityTime = 3;
    TESSERA_FIELDS(hpBar, hpBarBack, frame, backGround, lerpSpeed, visibilityTime)
};

void Check(const EnemyFields& f, engine::JsonReadReport& report) {
    if (!engine::ParseHexColor(f.remainCorpseColor))
        report.warnings.push_back("remainCorpseColor: expected a colour \"#rrggbb\", got \"" +
                                  f.remainCorpseColor + "\"");
}

void Apply(Enemy& enemy, const EnemyFields& f) {
    enemy.enemyType = f.enemyType;
    enemy.isRemainCorpse = f.isRemainCorpse;
    // A colour that does not parse leaves the component's own default in place.
    if (auto color = engine::ParseHexColor(f.remainCorpseColor)) enemy.remainCorpseColor = *color;
    // The cast also matches EnemyKingSlime, which derives from EnemyBoss. Only names are stored
    // here; EnemyBoss::Awake looks the templates up.
    if (auto* boss = dynamic_cast<EnemyBoss*>(&enemy)) {
        boss->bossKillPrefabName = f.bossKillPrefab;
        boss->bossHpCutSilverName = f.bossHpCutSilver;
    }
}

template <class Kind>
void RegisterEnemyKind(engine::ComponentFactory& factory, const char* type) {
    engine::RegisterFieldsKind<EnemyFields>(factory, type,
                                            [](engine::GameObject& object, const EnemyFields& f) {
                                                Apply(object.AddComponent<Kind>(), f);
                                            });
}

}  // namespace

void RegisterEnemyComponents(engine::ComponentFactory& factory) {
    RegisterEnemyKind<Enemy>(factory, "Enemy");
    RegisterEnemyKind<EnemySlime>(factory, "EnemySlime");
    RegisterEnemyKind<EnemyChef>(factory, "EnemyChef");
    RegisterEnemyKind<EnemyBoss>(factory, "EnemyBoss");
    RegisterEnemyKind<EnemyKingSlime>(factory, "EnemyKingSlime");
    // Registered by hand with two functions, because the record's field names differ from the
    // component's members: the first builds the component, the second only reads the record to
    // fill the report.
    factory.Register(
        "HpBarBehaviour",
        [](engine::GameObject& object, const engine::Json& json, engine::JsonReadReport& report) {
            HpBarFields f;
            engine::ApplyJson(f, json, report);
            auto& bar = object.AddComponent<HpBarBehaviour>();
            bar.hpBarName = f.hpBar;
            bar.hpBarBackName = f.hpBarBack;
            bar.frameName = f.frame;
            bar.backGroundName = f.backGround;
            bar.lerpSpeed = f.lerpSpeed;
            bar.visibilityTime = f.visibilityTime;
        },
        [](const engine::Json& json, engine::JsonReadReport& report) {
            // The record is thrown away; only what ApplyJson writes to the report matters.
            HpBarFields f;
            engine::ApplyJson(f, json, report);
        });
}
