/*
 * Turns the JSON of template files into combat components. Several kinds go through a plain fields
 * record: the JSON fills the record, Check adds warnings for values that cannot be used, and Apply
 * copies the usable ones onto a component just added to the object. An offset of the wrong length
 * or an unreadable colour does not stop the build; the component keeps its own value. Player kinds
 * and the box collider register two callbacks, one that builds and one that only checks.
 * RegisterCombatComponents is the entry point and also installs the character hooks.
 */
#include "combat/combat_components.h"

#include <optional>
#include <string>
#include <vector>

#include "combat/ai/ai_components.h"
#include "combat/attacks/attack_components.h"
#include "combat/character/animation_flag_receiver.h"
#include "combat/character/character.h"
#include "combat/character/item_character_hooks.h"
#include "combat/character/parameter_refresh.h"
#include "combat/character/sprite_2d_setup.h"
#include "combat/combat_content_loader.h"
#include "combat/conditions/condition_handler.h"
#include "combat/enemy/enemy_components.h"
#include "combat/exits/exit_hooks.h"
#include "combat/health/health_system.h"
#include "combat/movement/character_move.h"
#include "combat/movement/enemy_move.h"
#include "combat/movement/player_move.h"
#include "combat/player/charge_bar_controller.h"
#include "combat/player/player.h"
#include "combat/player/player_archer.h"
#include "combat/player/player_controller.h"
#include "combat/player/player_placement.h"
#include "combat/player/player_warrior.h"
#include "combat/stats/attribute_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_library.h"
#include "engine/anim/animator_kind.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/hex_color.h"
#include "engine/tween/ease.h"
#include "engine/util/text.h"

namespace {

// Offsets stay as number lists here so that a wrong length can be noticed and reported before it
// becomes a Vec3. A key left out of the JSON keeps the value given here, which Apply then writes
// over the component's own.
struct CharacterFields {
    SortingOrder sortOrder = SortingOrder::UnderFeature;
    std::string idleStateName = "Idle";
    std::vector<float> damageNumberOffset{0, 0, 0};
    std::vector<float> shieldNumberOffset{0, -0.25f, 0};
    TESSERA_FIELDS(sortOrder, idleStateName, damageNumberOffset, shieldNumberOffset)
};

struct CharacterMoveFields {
    bool isSlide = false;
    MovementType moveType = MovementType::Ground;
    std::string moveEase = "Linear";
    TESSERA_FIELDS(isSlide, moveType, moveEase)
};

struct Sprite2DSetupFields {
    std::string litColor = "#ffffff";
    std::string shadowColor = "#000000";
    float transitionSpeed = 5;
    float circleRadius = 0.35f;
    std::vector<float> circleOffset{0, 0.25f};
    TESSERA_FIELDS(litColor, shadowColor, transitionSpeed, circleRadius, circleOffset)
};

// Exactly three numbers are accepted: [0, 0.2, 0] gives a vector, while [0, 0.2] adds one warning
// that starts with the field's name and gives nothing, leaving the fallback to the caller.
std::optional<engine::Vec3> ReadVec3(const std::vector<float>& values, const char* field,
                                     engine::JsonReadReport& report) {
    if (values.size() == 3) return engine::Vec3{values[0], values[1], values[2]};
    report.warnings.push_back(std::string(field) + ": expected [x, y, z]");
    return std::nullopt;
}

std::optional<engine::Color> ReadColor(const std::string& text, const char* field,
                                       engine::JsonReadReport& report) {
    std::optional<engine::Color> color = engine::ParseHexColor(text);
    if (!color)
        report.warnings.push_back(std::string(field) +
                                  ": expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" +
                                  text + "\"");
    return color;
}

void Check(const CharacterFields& f, engine::JsonReadReport& report) {
    ReadVec3(f.damageNumberOffset, "damageNumberOffset", report);
    ReadVec3(f.shieldNumberOffset, "shieldNumberOffset", report);
}

void Check(const CharacterMoveFields& f, engine::JsonReadReport& report) {
    if (!engine::EaseFromName(f.moveEase))
        report.warnings.push_back("moveEase: unknown ease " + engine::Quoted(f.moveEase));
}

void Check(const Sprite2DSetupFields& f, engine::JsonReadReport& report) {
    ReadColor(f.litColor, "litColor", report);
    ReadColor(f.shadowColor, "shadowColor", report);
    if (f.circleOffset.size() != 2) report.warnings.push_back("circleOffset: expected [x, y]");
}

void Apply(Character& character, const CharacterFields& f) {
    character.sortOrder = f.sortOrder;
    character.idleStateName = f.idleStateName;
    // Warnings go to a scratch report because Check is what reports them; a bad offset is not
    // listed a second time, and the character keeps its own value for it.
    engine::JsonReadReport ignored;
    if (auto offset = ReadVec3(f.damageNumberOffset, "", ignored))
        character.damageNumberOffset = *offset;
    if (auto offset = ReadVec3(f.shieldNumberOffset, "", ignored))
        character.shieldNumberOffset = *offset;
}

// An unknown ease name leaves moveEase as the mover had it; Check is where it is reported.
// PlayerMove and EnemyMove come through here too, as CharacterMove references.
void Apply(CharacterMove& mover, const CharacterMoveFields& f) {
    mover.isSlide = f.isSlide;
    mover.moveType = f.moveType;
    if (auto ease = engine::EaseFromName(f.moveEase)) mover.moveEase = *ease;
}

// A circleOffset of one or three numbers is skipped whole, not padded or cut, and an unreadable
// colour likewise leaves the setup's own.
void Apply(Sprite2DSetup& setup, const Sprite2DSetupFields& f) {
    if (auto c = engine::ParseHexColor(f.litColor)) setup.litColor = *c;
    if (auto c = engine::ParseHexColor(f.shadowColor)) setup.shadowColor = *c;
    setup.transitionSpeed = f.transitionSpeed;
    setup.circleRadius = f.circleRadius;
    if (f.circleOffset.size() == 2) setup.circleOffset = {f.circleOffset[0], f.circleOffset[1]};
}

// A component whose template fields are read through a fields record and checked at load.
template <class Component, class Fields>
void RegisterWithFields(engine::ComponentFactory& factory, const char* type) {
    // Apply is chosen by the pair of component and record types, so a new kind registered this way
    // needs an Apply that accepts both.
    engine::RegisterFieldsKind<Fields>(factory, type,
                                       [](engine::GameObject& object, const Fields& f) {
                                           Apply(object.AddComponent<Component>(), f);
                                       });
}

// ---- the player
struct PlayerFields {
    // Left out of the TESSERA_FIELDS list, so reading a PlayerFields from JSON does not fill it;
    // ReadPlayerFields does that in a second step.
    CharacterFields character;
    PlayerType playerType = PlayerType::Warrior;
    PlayerIndex playerIndex = PlayerIndex::Player1;
    std::string normalAttack;
    std::string chargeAttack;
    std::string chargeReadyFx;
    TESSERA_FIELDS(playerType, playerIndex, normalAttack, chargeAttack, chargeReadyFx)
};

// A template that gives no size or offset gets a 1 by 1 box with no offset, whatever the
// collider's own defaults are.
struct BoxColliderFields {
    std::vector<float> size{1, 1};
    std::vector<float> offset{0, 0};
    TESSERA_FIELDS(size, offset)
};

// Splits one JSON record in two and reads each part into its own struct. Given playerType and
// sortOrder, own receives playerType and characterOnly receives sortOrder, so neither read is
// handed a key that belongs to the other. The four character keys are named twice below and both
// lists must match CharacterFields: a key missing from the first would also go to own, and one
// missing from the second would never reach f.character.
void ReadPlayerFields(PlayerFields& f, const engine::Json& json, engine::JsonReadReport& report) {
    // The character's own keys sit beside the player's in one record.
    engine::Json own = engine::Json::object();
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "sortOrder" && it.key() != "idleStateName" &&
            it.key() != "damageNumberOffset" && it.key() != "shieldNumberOffset")
            own[it.key()] = it.value();
    engine::ApplyJson(f, own, report);
    engine::Json characterOnly = engine::Json::object();
    for (const char* key :
         {"sortOrder", "idleStateName", "damageNumberOffset", "shieldNumberOffset"})
        if (json.contains(key)) characterOnly[key] = json[key];
    engine::ApplyJson(f.character, characterOnly, report);
    Check(f.character, report);
}

void Apply(Player& player, const PlayerFields& f) {
    // The shared part goes through the Character overload, so Character and the player kinds treat
    // the same keys alike.
    Apply(static_cast<Character&>(player), f.character);
    player.playerType = f.playerType;
    player.playerIndex = f.playerIndex;
    player.normalAttackName = f.normalAttack;
    player.chargeAttackName = f.chargeAttack;
    player.chargeReadyFxName = f.chargeReadyFx;
}

void Check(const BoxColliderFields& f, engine::JsonReadReport& report) {
    if (f.size.size() != 2) report.warnings.push_back("size: expected [x, y]");
    if (f.offset.size() != 2) report.warnings.push_back("offset: expected [x, y]");
}

// The player and its per-kind subclasses read the same fields.
template <class Kind>
void RegisterPlayerKind(engine::ComponentFactory& factory, const char* type) {
    // The first callback builds: it reads the record and adds a component of type Kind, which
    // Apply takes as a Player. The second reads into a record it then drops, so a template's
    // problems can be reported with no object created. Both share ReadPlayerFields, which keeps
    // their warnings the same.
    factory.Register(
        type,
        [](engine::GameObject& object, const engine::Json& json, engine::JsonReadReport& report) {
            PlayerFields f;
            ReadPlayerFields(f, json, report);
            Apply(object.AddComponent<Kind>(), f);
        },
        [](const engine::Json& json, engine::JsonReadReport& report) {
            PlayerFields f;
            ReadPlayerFields(f, json, report);
        });
}

void RegisterPlayerComponents(engine::ComponentFactory& factory) {
    RegisterPlayerKind<Player>(factory, "Player");
    RegisterPlayerKind<PlayerWarrior>(factory, "PlayerWarrior");
    RegisterPlayerKind<PlayerArcher>(factory, "PlayerArcher");
    factory.Register<ChargeBarController>("ChargeBarController");
    factory.Register<PlayerController>("PlayerController");
    factory.Register<PlayerPlacement>("PlayerPlacement");
    factory.Register<CombatContentLoader>("CombatContentLoader");
    // The character's animator names its controller, found in the combat content when the
    // object is built (a template loads before the content may be there).
    engine::RegisterAnimatorKind(factory, "Animator",
                                 []() -> const engine::AnimatorControllerLibrary* {
                                     // Answers null while no content is loaded. The pointer is
                                     // borrowed from the content's own handle, so it must not be
                                     // kept beyond the content's life.
                                     CombatContent* content = CombatContent::TryCurrent();
                                     return content ? content->animators().get() : nullptr;
                                 });
    factory.Register(
        "BoxCollider2D",
        [](engine::GameObject& object, const engine::Json& json, engine::JsonReadReport& report) {
            BoxColliderFields f;
            engine::ApplyJson(f, json, report);
            Check(f, report);
            auto& box = object.AddComponent<engine::BoxCollider2D>();
            // Each list is used only at length two: size [2] with offset [0, 1] warns about size,
            // leaves box.size as the collider had it and still sets the offset.
            if (f.size.size() == 2) box.size = {f.size[0], f.size[1]};
            if (f.offset.size() == 2) box.offset = {f.offset[0], f.offset[1]};
        },
        [](const engine::Json& json, engine::JsonReadReport& report) {
            BoxColliderFields f;
            engine::ApplyJson(f, json, report);
            Check(f, report);
        });
}

}  // namespace

void RegisterCombatComponents(engine::ComponentFactory& factory) {
    InstallExitCharacterHooks();
    InstallItemCharacterHooks();
    factory.Register<AttributeSystem>("AttributeSystem");
    factory.Register<HealthSystem>("HealthSystem");
    factory.Register<ConditionHandler>("ConditionHandler");
    RegisterWithFields<Character, CharacterFields>(factory, "Character");
    RegisterWithFields<CharacterMove, CharacterMoveFields>(factory, "CharacterMove");
    RegisterWithFields<PlayerMove, CharacterMoveFields>(factory, "PlayerMove");
    RegisterWithFields<EnemyMove, CharacterMoveFields>(factory, "EnemyMove");
    factory.Register<AnimationFlagReceiver>("AnimationFlagReceiver");
    factory.Register<ParameterRefresh>("ParameterRefresh");
    RegisterWithFields<Sprite2DSetup, Sprite2DSetupFields>(factory, "Sprite2DSetup");
    // Attacks: the attack system, hit triggers and attack objects.
    RegisterAttackComponents(factory);
    // The player: its character, controller, placement, and the content they load.
    RegisterPlayerComponents(factory);
    // The enemies' AI: the state machine naming its graph, and its blackboard.
    RegisterAiComponents(factory);
    RegisterEnemyComponents(factory);
}
