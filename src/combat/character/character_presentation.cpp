/*
 * Handles what the player sees and hears of a character: sprite tint, hit flash, outline, sorting
 * order, floating numbers, clip speeds and sounds. Tint, flash and outline run as separate
 * routines with their own handles, so they can overlap, while restarting one replaces only its
 * predecessor. Tints restore to initialColor_, which ResetColorInstant also uses. Damage numbers
 * come from the hit's details, whereas heals and shield gains are worked out by comparing new
 * values with the last ones seen. A missing renderer, animator, number service or sound player
 * turns the matching call into a no-op or a false result.
 */
#include <algorithm>

#include "combat/character/character.h"
#include "combat/character/character_anim_id.h"
#include "combat/character/character_sound_player.h"
#include "combat/health/health_system.h"
#include "core/services/game_services.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid.h"
#include "world/grid/sorting_order.h"

namespace {

constexpr float kSkillSpeedRate = 2.0f;
// The blink's elapsed time is a sum of float intervals: six steps of 0.1 may land a hair
// under 0.6, which must still count as the end.
constexpr float kBlinkEndTolerance = 1e-4f;

// Clamped because the last frame overshoots: 0.35 s into a 0.3 s fade gives 1, not 1.17. A
// duration of zero or less counts as finished, which avoids the division.
float Progress(float elapsed, float duration) {
    if (duration <= 0) return 1;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

}  // namespace

// ---- colours

void Character::SetRendererColor(engine::Color color) {
    if (engine::SpriteRenderer* renderer = spriteRenderer()) renderer->SetColor(color);
}

// Writes a named material property, so the sprite's own colour, which the tints animate, is not
// touched.
void Character::SetLightingColor(engine::Color color) {
    if (engine::SpriteRenderer* renderer = spriteRenderer())
        renderer->SetColor(CharacterMaterialProperty::LightingColor, color);
}

void Character::SetHitBool(bool value) {
    if (engine::SpriteRenderer* renderer = spriteRenderer())
        renderer->SetFloat(CharacterMaterialProperty::Hit, value ? 1.0f : 0.0f);
}

// Only halts the routines; colours and flash stay wherever they were. ResetColorInstant puts them
// back.
void Character::StopColorRoutines() {
    StopRoutineHandle(hitBlinkRoutine_);
    StopRoutineHandle(tintRoutine_);
    StopRoutineHandle(outlineRoutine_);
}

// Fades from whatever colour the sprite has now, so interrupting a tint causes no jump. A negative
// restoreDuration means the same time as the way there: 0.2 with -1 takes 0.2 s out and 0.2 s
// back. Zero restores at once.
void Character::TintTo(engine::Color targetColor, float duration, bool restoreToInitial,
                       float restoreDuration) {
    engine::SpriteRenderer* renderer = spriteRenderer();
    if (!renderer) return;
    StopRoutineHandle(tintRoutine_);
    const float back = restoreDuration < 0 ? duration : restoreDuration;
    tintRoutine_ =
        StartRoutine(TintRoutine(renderer->color(), targetColor, duration, restoreToInitial, back));
}

void Character::FadeOut(float duration, bool restoreToInitial, float restoreDuration) {
    engine::SpriteRenderer* renderer = spriteRenderer();
    if (!renderer) return;
    // Keeps the current red, green and blue, so a fade begun in the middle of a tint disappears in
    // that tinted colour.
    TintTo(renderer->color().WithAlpha(0), duration, restoreToInitial, restoreDuration);
}

void Character::FadeIn(float duration) {
    engine::SpriteRenderer* renderer = spriteRenderer();
    if (!renderer) return;
    StopRoutineHandle(tintRoutine_);
    // Only the alpha comes from initialColor_; the other channels keep their present values. The
    // -1 has no effect, as nothing is restored.
    TintTo(renderer->color().WithAlpha(initialColor_.a), duration, false, -1);
}

// Call this while the sprite shows its normal look. Captured in mid-tint, the tinted colour would
// become the one that later restores, FadeIn's alpha and ResetColorInstant return to.
void Character::CaptureCurrentAsInitialColor() {
    if (engine::SpriteRenderer* renderer = spriteRenderer()) initialColor_ = renderer->color();
}

void Character::ResetColorInstant() {
    // Stopped first, since a routine still running would overwrite the reset colours on its next
    // frame.
    StopColorRoutines();
    if (!spriteRenderer()) return;
    SetRendererColor(initialColor_);
    SetHitBool(false);
    SetLightingColor(engine::Color::Black());
}

engine::Routine Character::TintRoutine(engine::Color from, engine::Color to, float duration,
                                       bool restore, float backDuration) {
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        SetRendererColor(engine::Color::Lerp(from, to, Progress(elapsed, duration)));
        co_await engine::NextFrame();
    }
    // With a duration of zero or less the loop is skipped, and this line alone applies the target.
    SetRendererColor(to);
    if (restore) {
        elapsed = 0;
        while (elapsed < backDuration) {
            elapsed += engine::Time::deltaTime();
            // Heads for initialColor_, not for the colour the tint began with, so a tint that
            // interrupted another still ends at the normal look. The member is read every frame,
            // so a capture during the way back changes the destination.
            SetRendererColor(
                engine::Color::Lerp(to, initialColor_, Progress(elapsed, backDuration)));
            co_await engine::NextFrame();
        }
        SetRendererColor(initialColor_);
    }
    tintRoutine_ = {};
}

void Character::StartHitBlink(float duration, float interval) {
    StopRoutineHandle(hitBlinkRoutine_);
    hitBlinkRoutine_ = StartRoutine(HitBlinkRoutine(duration, interval));
}

engine::Routine Character::HitBlinkRoutine(float duration, float interval) {
    if (!spriteRenderer()) {
        hitBlinkRoutine_ = {};
        co_return;
    }
    // An interval of nothing would toggle forever without time passing: one step instead.
    const float step = interval > 0 ? interval : std::max(duration, 0.0f);
    SetHitBool(true);
    float elapsed = 0;
    for (int toggle = 1;; ++toggle) {
        co_await engine::WaitForSeconds(step);
        // Counts nominal steps rather than measured time, so the number of toggles does not depend
        // on frame rate. For 0.6 and 0.1: on at 0 and 0.1, off at 0.2, on at 0.3, off at 0.4, on
        // at 0.5, end at 0.6. A duration of 0.25 runs on to 0.3.
        elapsed += step;
        if (elapsed >= duration - kBlinkEndTolerance) break;
        // On at 0 and at the first interval, then off and on in turn: on, on, off, on, ...
        SetHitBool(toggle % 2 == 1);
    }
    // The last toggle may have left the flash on, as at 0.5 in a 0.6 s blink, so it is always
    // switched off here.
    SetHitBool(false);
    hitBlinkRoutine_ = {};
}

void Character::ChangeOutLineColorForEnemy(engine::Color startColor, engine::Color endColor,
                                           float duration, bool restore) {
    StopRoutineHandle(outlineRoutine_);
    outlineRoutine_ = StartRoutine(ChangeColorOverTime(startColor, endColor, duration, restore));
}

engine::Routine Character::ChangeColorOverTime(engine::Color startColor, engine::Color endColor,
                                               float duration, bool restore) {
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        SetLightingColor(engine::Color::Lerp(startColor, endColor, Progress(elapsed, duration)));
        co_await engine::NextFrame();
    }
    // Restoring snaps back in one step, unlike a tint, which fades back. Without it the outline
    // keeps the colour of the last pass, where Progress has reached 1.
    if (restore) SetLightingColor(startColor);
    outlineRoutine_ = {};
}

// The order depends on the cell's row, so it has to be refreshed after the character changes
// cells; ReleasePreviousGrid does so during a step.
void Character::UpdateSortingOrder() {
    engine::SpriteRenderer* renderer = spriteRenderer();
    Grid* cell = thisGrid();
    if (!renderer || !cell) return;
    renderer->SetSortingOrder(WorldSortingOrder(sortOrder, cell->y()));
}

// ---- numbers

engine::Vec3 Character::GetDamageAnchorPosition(bool forShield) const {
    HealthSystem* health = healthSystem();
    const engine::Vec3 anchor =
        health ? health->DamageNumberAnchor().position() : transform().position();
    const engine::Vec3& offset = forShield ? shieldNumberOffset : damageNumberOffset;
    // The offset's y is left out because the requests carry it in AdditionalYOffset. An anchor at
    // (2, 1, 0) with offset (0.3, 0.5, 0) gives (2.3, 1, 0), and the 0.5 travels separately.
    return anchor + engine::Vec3{offset.x, 0, offset.z};
}

DamageNumberStyle Character::ResolveDamageStyle(const DamageInfo& info) const {
    HealthSystem* health = healthSystem();
    // The player's style wins over a critical: a critical hit on the player shows as PlayerDamage.
    if (health && health->faction == Faction::Player) return DamageNumberStyle::PlayerDamage;
    return info.IsCritical ? DamageNumberStyle::Critical : DamageNumberStyle::Normal;
}

void Character::ShowNumber(const DamageNumberRequest& request) const {
    if (IDamageNumbers* numbers = Neighbour<IDamageNumbers>()) numbers->ShowNumber(request);
}

// One hit can show two numbers: if 10 went to the shield and 20 to health, both appear, each at
// its own anchor. Parts of zero show nothing.
void Character::HandleDamageNumbers(DamageInfo info) {
    if (!Neighbour<IDamageNumbers>()) return;
    HealthSystem* health = healthSystem();
    const bool isPlayer = health && health->faction == Faction::Player;
    if (info.DamageToHealth > 0) {
        DamageNumberRequest request;
        request.WorldPosition = GetDamageAnchorPosition(false);
        request.Value = info.DamageToHealth;
        request.Style = ResolveDamageStyle(info);
        request.Symbol = isPlayer ? DamageNumberSymbol::Minus : DamageNumberSymbol::None;
        request.AdditionalYOffset = damageNumberOffset.y;
        ShowNumber(request);
    }
    if (info.DamageToShield > 0) {
        DamageNumberRequest request;
        request.WorldPosition = GetDamageAnchorPosition(true);
        request.Value = info.DamageToShield;
        request.Style = DamageNumberStyle::Shield;
        request.AppendShieldIcon = true;
        request.AdditionalYOffset = shieldNumberOffset.y;
        ShowNumber(request);
    }
}

// The last seen values follow every change, with or without a number service, so a service
// that appears later shows the next heal rather than everything since the start.
void Character::HandleHealthChangedForNumbers(int current, int, int) {
    // Going from 40 to 55 shows a heal of 15. Going from 55 to 30 shows nothing here, as
    // HandleDamageNumbers covers hits, but 30 must still be stored or the next heal would be
    // measured from 55.
    const int gain = current - previousHealthValue_;
    previousHealthValue_ = current;
    if (gain <= 0) return;
    DamageNumberRequest request;
    request.WorldPosition = GetDamageAnchorPosition(false);
    request.Value = gain;
    request.Style = DamageNumberStyle::Heal;
    request.Symbol = DamageNumberSymbol::Plus;
    request.AdditionalYOffset = damageNumberOffset.y;
    ShowNumber(request);
}

void Character::HandleShieldChangedForNumbers(int currentShield) {
    const int gain = currentShield - previousShieldValue_;
    previousShieldValue_ = currentShield;
    // Shield losses stay silent here; the part absorbed from a hit is shown by
    // HandleDamageNumbers.
    if (gain <= 0) return;
    DamageNumberRequest request;
    request.WorldPosition = GetDamageAnchorPosition(true);
    request.Value = gain;
    request.Style = DamageNumberStyle::Shield;
    request.Symbol = DamageNumberSymbol::Plus;
    request.AppendShieldIcon = true;
    request.AdditionalYOffset = shieldNumberOffset.y;
    ShowNumber(request);
}

// ---- animation speeds

void Character::AnimationSpeedRefresh() {
    engine::Animator* anim = animator();
    if (!anim) return;
    SetAnimationSpeedByDuration(CharacterAnimID::MoveSpeed, moveClipLength, MoveSpeed());
    SetAnimationSpeedByDuration(CharacterAnimID::AttackSpeed, attackClipLength, AttackSpeed());
    // Multiplying by 2 equals dividing by 0.5, so the skill clip is fitted to half a second
    // whatever its length: a 1.5 s clip gets speed 3.
    anim->SetFloat(CharacterAnimID::SkillSpeed, skillClipLength * kSkillSpeedRate);
}

void Character::SetAnimationSpeedByDuration(std::string_view parameterName,
                                            float originalClipLength, float desiredDuration) {
    engine::Animator* anim = animator();
    // Written as a negated comparison so that NaN is rejected along with zero and negatives; the
    // parameter then keeps its previous value.
    if (!anim || !(desiredDuration > 0)) return;
    // A 1 s clip wanted in 0.4 s gets speed 2.5.
    anim->SetFloat(parameterName, originalClipLength / desiredDuration);
}

// ---- sounds

bool Character::PlayCharacterSound(const std::string& key, std::optional<bool> spatialOverride) {
    ICharacterSoundPlayer* sounds = soundPlayer();
    if (key.empty() || !sounds) return false;
    // The position is the sound player's own origin, not the character's transform.
    return sounds->Play(key, sounds->Origin().position(), spatialOverride);
}

// This and the similar methods below return false both when there is no sound player and when the
// player reports that nothing was played, so a caller cannot tell the two apart.
bool Character::TryPlayHitSound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlayHitSound();
}
bool Character::TryPlayDeathSound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlayDeathSound();
}
bool Character::TryPlayAttackSound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlayAttackSound();
}
bool Character::TryPlaySkillChargeSound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlaySkillChargeSound();
}
bool Character::TryPlayChargeReadySound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlayChargeReadySound();
}
bool Character::TryPlaySkillSound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlaySkillSound();
}
bool Character::TryPlaySkillHitSound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlaySkillHitSound();
}
bool Character::TryPlayMoveSound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlayMoveSound();
}
bool Character::TryPlayDropSound() {
    ICharacterSoundPlayer* sounds = soundPlayer();
    return sounds && sounds->PlayDropSound();
}
