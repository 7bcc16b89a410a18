/*
 * Relays animation events by name to the Character found once at Awake. Each handler reads the
 * stored reference again, so events do nothing when the character is missing or gone.
 */
#include "combat/character/animation_flag_receiver.h"

#include "combat/character/character.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/util/log.h"

void AnimationFlagReceiver::Awake() {
    character_ = gameObject().GetComponentInParent<Character>();
    if (!character_) {
        engine::Log::Error(
            "AnimationFlagReceiver: 부모 오브젝트에서 'Character' 컴포넌트를 찾을 수 없습니다! 이 "
            "스크립트는 'Character' 컴포넌트가 부착된 오브젝트의 자식 오브젝트에 부착되어야 "
            "합니다.");
    }
}

// The result tells whether the name is known, not whether a character acted on it: a known event
// returns true even without one.
bool AnimationFlagReceiver::OnAnimationEvent(const engine::AnimationEvent& event) {
    const float value = event.argument.value_or(0.0f);
    if (event.name == "OnAttackTiming") {
        OnAttackTiming();
        return true;
    }
    if (event.name == "OnChangeColorOverTime") {
        OnChangeColorOverTime(value);
        return true;
    }
    if (event.name == "OnResetColor") {
        OnResetColor(value);
        return true;
    }
    return false;
}

void AnimationFlagReceiver::OnAttackTiming() {
    if (Character* owner = character()) owner->OnAttackTiming();
}

void AnimationFlagReceiver::OnChangeColorOverTime(float value) {
    // With restore false the outline stays red when the fade ends; the reset event's fade starts
    // from that same red.
    if (Character* owner = character())
        owner->ChangeOutLineColorForEnemy(engine::Color::White(), engine::Color::Red(), value,
                                          false);
}

void AnimationFlagReceiver::OnResetColor(float value) {
    if (Character* owner = character())
        owner->ChangeOutLineColorForEnemy(engine::Color::Red(), engine::Color::Clear(), value,
                                          false);
}
