#include "combat/player/player_archer.h"

#include <utility>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_system.h"
#include "combat/character/character_attacks.h"

void PlayerArcher::StartCasting() {
    Player::StartCasting();
    BeginChannel();
}

void PlayerArcher::CancelCasting() {
    Player::CancelCasting();
    EndChannel();
}

void PlayerArcher::PerformSkillActionFromCasting(const AttackData* attackData,
                                                 Callback onAttackStart,
                                                 Callback onAttackComplete) {
    EndChannel();
    Player::PerformSkillActionFromCasting(attackData, std::move(onAttackStart),
                                          std::move(onAttackComplete));
}

void PlayerArcher::BeginChannel() {
    if (!ChargeAttack() || channelRoutine_.IsRunning()) return;
    channelRoutine_ = StartRoutine(ChannelRoutine());
}

void PlayerArcher::EndChannel() {
    channelRoutine_.Stop();
    channelRoutine_ = {};
}

engine::Routine PlayerArcher::ChannelRoutine() {
    const AttackData* attack = ChargeAttack();
    // Looked up once per cast, so an attack the system does not know warns once per cast
    // rather than on every frame of it.
    if (auto* system = dynamic_cast<AttackSystem*>(attackSystem()))
        system->GetAttackInstance(*attack);
    while (currentState() == CharacterState::Casting) {
        ICharacterAttacks* attacks = attackSystem();
        if (attacks && attacks->RequestActionBasedAttack(*attack)) {
            // The accepted request is fired here, not by a clip: left pending, the attack
            // frame of whatever clip plays next would fire it a second time.
            if (attacks->currentActionAttack() == attack) attacks->ClearCurrentActionAttack();
            attacks->GenerateAttack(*attack, this);
        }
        co_await engine::NextFrame();
    }
    channelRoutine_ = {};
}
