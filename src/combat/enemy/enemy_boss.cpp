/*
 * Drives a boss's screen health bar and its slow-motion death on top of the common enemy life
 * cycle. A successful Initialize binds the scene's bar and subscribes UpdateBossHpUI to the health
 * system; from then on each loss also sends a pooled sliver off the bar. Death hides the bar, and
 * DieCoroutine then changes the global time scale, with slowMotion_ telling OnDisable whether it
 * has to be restored. The king slime adds a burst of slimes that runs apart from its own body.
 */
#include "combat/enemy/enemy_boss.h"

#include <algorithm>

#include "combat/health/health_system.h"
#include "core/data/prefab_library.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "world/grid/grid.h"
#include "world/pathfinding/grid_query.h"

namespace {

constexpr float kSliverHeightDivisor = 2.2f;
constexpr float kSliverGrowY = 4.0f;
constexpr float kSliverGrowSeconds = 0.2f;
constexpr float kSliverShrinkSeconds = 0.1f;

}  // namespace

void EnemyBoss::Awake() {
    Enemy::Awake();
    PrefabLibrary& prefabs = PrefabLibrary::Current();
    // A template already assigned wins over the name. With neither, the pointer stays null and the
    // effect is skipped.
    if (!bossKillPrefab && !bossKillPrefabName.empty())
        bossKillPrefab = prefabs.Find(bossKillPrefabName);
    if (!bossHpCutSilver && !bossHpCutSilverName.empty())
        bossHpCutSilver = prefabs.Find(bossHpCutSilverName);
}

bool EnemyBoss::Initialize(Grid* newGrid) {
    // The bar is shared, so a boss that did not fit its cells must not touch it.
    if (!Enemy::Initialize(newGrid)) return false;
    BindBossBar();
    return true;
}

void EnemyBoss::BindBossBar() {
    // Without the scene's bar the boss fights without one.
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    engine::GameObject* bar = runtime ? runtime->FindGameObject(kBossBarName) : nullptr;
    auto* group = bar ? bar->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    barGroup_ = group;
    if (!group) return;
    group->SetAlpha(1);
    engine::ui::Slider* slider = bar->GetComponentInChildren<engine::ui::Slider>(true);
    barSlider_ = slider;
    if (slider) {
        // The fill image is looked up under the slider's second child; with fewer than two
        // children barFill_ is null.
        std::vector<engine::GameObject*> parts = slider->gameObject().children();
        barFill_ =
            parts.size() > 1 ? parts[1]->GetComponentInChildren<engine::ui::Image>(true) : nullptr;
        slider->SetValue(1);
    }
    lastBarValue_ = 1;
    if (HealthSystem* health = healthSystem()) {
        // Removed first, so that a boss initialized again does not handle each change twice.
        health->OnHealthChanged.Remove(this, &EnemyBoss::UpdateBossHpUI);
        health->OnHealthChanged.Add(this, &EnemyBoss::UpdateBossHpUI);
    }
}

void EnemyBoss::UpdateBossHpUI(int currentHp, int prevHp, int maxHp) {
    engine::ui::Slider* slider = bossHpBarSlider();
    if (!slider) return;
    // No maximum to measure against: an empty bar rather than NaN.
    const float shown = maxHp > 0 ? float(currentHp) / float(maxHp) : 0.0f;
    const float before = lastBarValue_;
    slider->SetValue(shown);
    // Read back from the slider, so the next loss is measured from the value it really holds.
    // Heals pass through here too and return just below, without a sliver.
    lastBarValue_ = slider->value();
    if (currentHp >= prevHp) return;

    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    engine::ui::CanvasGroup* group = bossHpBarCanvasGroup();
    if (!pools || !bossHpCutSilver || !group) return;
    engine::GameObject* sliver = pools->Get(bossHpCutSilver, group->transform().position(), 0);
    auto* rect = sliver ? sliver->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::RectTransform* sliderRect = slider->GetComponent<engine::ui::RectTransform>();
    if (!rect || !sliderRect) return;
    sliver->transform().SetParent(slider->transform().parent(), false);
    // A flight ends at scale x 0 and y 4, so each one has to start from 1 again.
    sliver->transform().SetLocalScale({1, 1, 1});

    const engine::Vec2 size = sliderRect->rectSize();
    const float w = size.x;
    const float a = slider->value();
    // The lost part as the bar showed it: an overkill takes no more than what was left.
    const float lost = std::max(0.0f, before - a) * w;
    rect->sizeDelta = {lost, size.y / kSliverHeightDivisor};
    sliver->transform().SetLocalPosition({a * w + lost / 2 - w / 2, 0, 0});
    sliver->SetAsLastSibling();
    AnimateSliverWithTween(*sliver, *rect);
}

void EnemyBoss::AnimateSliverWithTween(engine::GameObject& sliver, engine::ui::RectTransform&) {
    engine::Transform& shape = sliver.transform();
    // The callback holds a Ref and checks it, since the sliver may be gone by the time the tween
    // ends.
    engine::Ref<engine::GameObject> life(&sliver);
    engine::Sequence::Create()
        .Append(engine::tween::ScaleYTo(shape, kSliverGrowY, kSliverGrowSeconds))
        .Append(engine::tween::ScaleXTo(shape, 0, kSliverShrinkSeconds))
        .OnComplete([life] {
            engine::GameObject* done = life.get();
            if (!done) return;
            // Detached first, so that it does not go back to the pool still hanging under the
            // bar's parent.
            done->transform().SetParent(nullptr, true);
            if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance()) pools->Return(done);
        })
        .SetTarget(&shape)
        .SetLink(sliver);
}

void EnemyBoss::HandleDeath() {
    // A repeated call must not hide the shared bar, which another boss may have bound since.
    if (isDie()) return;
    Enemy::HandleDeath();
    if (engine::ui::CanvasGroup* group = bossHpBarCanvasGroup()) group->SetAlpha(0);
}

engine::Routine EnemyBoss::DieCoroutine() {
    co_await engine::NextFrame();
    if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance(); pools && bossKillPrefab) {
        const engine::Vec3 at = dieGrid() ? dieGrid()->vector3Pos() : transform().position();
        pools->Get(bossKillPrefab, at, 0);
    }
    if (isRemainCorpse) TintTo(remainCorpseColor, 1, false);

    slowMotion_ = true;
    engine::Time::SetTimeScale(kSlowTimeScale);
    // Real time is needed here: at a time scale of 0.1, a wait in game time would last ten times
    // as long.
    co_await engine::WaitForSecondsRealtime(kSlowHoldSeconds);
    float t = 0;
    while (t < kEaseBackSeconds) {
        // Unscaled for the same reason. Halfway, at t = 1, the scale is 0.1 + 0.9 * 0.5 = 0.55;
        // min() stops it at 1 when the last frame overshoots.
        t += engine::Time::unscaledDeltaTime();
        engine::Time::SetTimeScale(kSlowTimeScale +
                                   (1 - kSlowTimeScale) * std::min(1.0f, t / kEaseBackSeconds));
        co_await engine::NextFrame();
    }
    slowMotion_ = false;
    EndSlowMotion();
    // Comes last because disabling the boss earlier would end the slow motion through OnDisable.
    if (!isRemainCorpse)
        if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
            pools->Return(&gameObject());
}

void EnemyBoss::OnDisable() {
    // Leaving the room mid-ramp must not leave the whole game slowed.
    if (slowMotion_) {
        slowMotion_ = false;
        EndSlowMotion();
    }
    if (HealthSystem* health = healthSystem())
        health->OnHealthChanged.Remove(this, &EnemyBoss::UpdateBossHpUI);
    Enemy::OnDisable();
}

void EnemyBoss::EndSlowMotion() {
    engine::Time::SetTimeScale(1);
}

void EnemyKingSlime::HandleDeath() {
    // Checked here as well: on a second call the base returns without a sign, and another burst
    // would start.
    if (isDie()) return;
    EnemyBoss::HandleDeath();
    StartOutlivingRoutine(SpawnSlime(dieGrid()));
}

engine::Routine EnemyKingSlime::SpawnSlime(Grid* dieGrid) {
    // Counts game time, so the boss's slow motion stretches this delay.
    co_await engine::WaitForSeconds(kBurstDelay);
    if (!dieGrid) co_return;
    // Each cell is tested just before its own spawn, so slimes placed earlier in the loop are
    // taken into account. The death cell is not left out.
    for (Grid* cell : GridQuery::GetMatrixGrids(dieGrid, 2))
        if (IsFreeForSplit(cell)) SpawnSummoned(EnemyType::Slime, cell, kSlimeAiPause);
}
