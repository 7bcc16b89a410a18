#pragma once

#include <string>

#include "combat/enemy/enemy.h"
#include "engine/core/object.h"

namespace engine {
class ObjectTemplate;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
}  // namespace ui
}  // namespace engine

// A boss: its health shows on the screen's boss bar ("BossHp", one object of the game scene
// shared by every boss), each loss flying off as a sliver, and its death plays a kill effect
// and a slow motion of the whole game.
//
//   { "type": "EnemyBoss", "enemyType": "KingSlime", "bossKillPrefab": "FX_BossKill",
//     "bossHpCutSilver": "BossHpCutSliver" }
class EnemyBoss : public Enemy {
  public:
    static constexpr const char* kBossBarName = "BossHp";
    // The slow motion: the game at 0.1 for 0.1 s of real time, then back to 1 over 2 s.
    static constexpr float kSlowTimeScale = 0.1f;
    static constexpr float kSlowHoldSeconds = 0.1f;
    static constexpr float kEaseBackSeconds = 2.0f;

    std::string bossKillPrefabName;
    std::string bossHpCutSilverName;
    const engine::ObjectTemplate* bossKillPrefab = nullptr;
    const engine::ObjectTemplate* bossHpCutSilver = nullptr;

    engine::ui::CanvasGroup* bossHpBarCanvasGroup() const { return barGroup_.get(); }
    engine::ui::Slider* bossHpBarSlider() const { return barSlider_.get(); }
    engine::ui::Image* bossHpBarFillAreaImage() const { return barFill_.get(); }

    // The enemy's set-up, then the bar bound, shown and full.
    bool Initialize(Grid* newGrid) override;
    void HandleDeath() override;
    // Handler of the boss's health changes: the bar follows; a loss leaves a sliver.
    void UpdateBossHpUI(int currentHp, int prevHp, int maxHp);

  protected:
    void Awake() override;
    void OnDisable() override;
    engine::Routine DieCoroutine() override;

  private:
    void BindBossBar();
    void AnimateSliverWithTween(engine::GameObject& sliver, engine::ui::RectTransform& rect);
    static void EndSlowMotion();

    engine::Ref<engine::ui::CanvasGroup> barGroup_;
    engine::Ref<engine::ui::Slider> barSlider_;
    engine::Ref<engine::ui::Image> barFill_;
    // The bar's value before the last change: a loss is measured from what the bar showed.
    float lastBarValue_ = 1;
    bool slowMotion_ = false;
};

// The king slime: a boss that, when it dies, fills the free cells around its death cell with
// slimes.
class EnemyKingSlime : public EnemyBoss {
  public:
    static constexpr float kBurstDelay = 0.2f;
    static constexpr float kSlimeAiPause = 0.5f;

    void HandleDeath() override;
    static engine::Routine SpawnSlime(Grid* dieGrid);
};
