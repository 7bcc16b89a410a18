/*
 * Builds objects from JSON templates and by hand, and checks that the character components read
 * their fields, find one another and set up what they depend on. The fixture fills a component
 * factory, and a helper assembles an enemy template around the fields under test. Good fields are
 * checked on the instantiated object, bad ones on the error returned in place of a template. A
 * separate test runs the animator for one frame to watch a parameter being cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/character/animation_flag_receiver.h"
#include "combat/character/character.h"
#include "combat/character/parameter_refresh.h"
#include "combat/character/sprite_2d_setup.h"
#include "combat/combat_components.h"
#include "combat/movement/enemy_move.h"
#include "core/components/sprite_color_by_visibility.h"
#include "engine/anim/animator.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/light/light_collider.h"
#include "engine/render/light/light_event_listener.h"
#include "engine/render/render_components.h"
#include "tests/combat/support/character_fixture.h"
#include "tests/support/audio_stand_ins.h"

namespace {

using character_testing::CharacterTest;

class CharacterComponentsTest : public CharacterTest {
  protected:
    // Filled by a lambda called on the spot, so every test gets its own factory with the combat,
    // audio and render types already registered.
    engine::ComponentFactory factory = [] {
        engine::ComponentFactory f;
        RegisterCombatComponents(f);
        engine::testing::RegisterStandInAudioComponents(f);
        engine::RegisterRenderComponents(f);
        return f;
    }();

    // Both arguments are pasted into the JSON text right after a comma, so each must be a
    // non-empty list of members without a comma at its end. The path given last is not opened
    // here; it is the name that error messages quote.
    engine::Result<engine::ObjectTemplate> Bat(const std::string& moverFields,
                                               const std::string& characterFields) {
        return engine::TemplateFromJson(engine::Json::parse(R"({"name": "Enemy_Bat",
            "components": [
              {"type": "AttributeSystem"}, {"type": "HealthSystem", "faction": "Enemy"},
              {"type": "ConditionHandler"},
              {"type": "EnemyMove", )" + moverFields + R"(},
              {"type": "Character", )" + characterFields + R"(}],
            "children": [
              {"name": "Sprite", "components": [
                {"type": "SpriteRenderer", "sprite": "Enemy_Bat"},
                {"type": "AnimationFlagReceiver"},
                {"type": "Sprite2DSetup", "litColor": "#ff0000", "circleRadius": 0.5}]},
              {"name": "Shadow"}]})"),
                                        factory, "combat/templates/Enemy_Bat.json");
    }
};

TEST_F(CharacterComponentsTest, TemplatesNameTheCharacterPartsAndTheirFields) {
    auto made = Bat(R"("moveType": "Flying", "moveEase": "OutQuad", "isSlide": true)",
                    R"("sortOrder": "Enemy", "idleStateName": "Hover",
                       "damageNumberOffset": [0, 0.5, 0])");
    ASSERT_TRUE(made.ok()) << made.error().message;
    engine::GameObject& bat = runtime.Instantiate(made.value(), {});
    Character* character = bat.GetComponent<Character>();
    EnemyMove* mover = bat.GetComponent<EnemyMove>();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(character->sortOrder, SortingOrder::Enemy);
    EXPECT_EQ(character->idleStateName, "Hover");
    EXPECT_EQ(character->damageNumberOffset, (engine::Vec3{0, 0.5f, 0}));
    // Not set in the template, so this is the component's default, which the other offset must not
    // disturb.
    EXPECT_EQ(character->shieldNumberOffset, (engine::Vec3{0, -0.25f, 0}));
    // The link has to exist in both directions: the character moves through its mover, and the
    // mover asks back for its character.
    EXPECT_EQ(character->moveSystem(), mover);
    EXPECT_EQ(mover->enemy(), character);
    EXPECT_EQ(character->MoveType(), MovementType::Flying);
    EXPECT_EQ(mover->moveEase, engine::Ease::OutQuad);
    EXPECT_TRUE(mover->isSlide);

    engine::GameObject& sprite = *bat.FindChild("Sprite");
    // The receiver sits on the child that is drawn, while the character is on the parent, so it
    // has to be found up the hierarchy.
    EXPECT_EQ(sprite.GetComponent<AnimationFlagReceiver>()->character(), character);
    // The lighting parts were added and set up.
    ASSERT_NE(sprite.GetComponent<engine::LightEventListener>(), nullptr);
    // Neither this component nor the listener, the colour component or the circle is listed in the
    // template; Sprite2DSetup adds them and passes on its litColor and circleRadius.
    EXPECT_FALSE(sprite.GetComponent<engine::LightCollider>()->castsShadow);
    EXPECT_EQ(sprite.GetComponent<SpriteColorByVisibility>()->litColor, engine::Color::Red());
    const engine::CircleCollider2D& circle = *sprite.GetComponent<engine::CircleCollider2D>();
    EXPECT_FALSE(circle.isTrigger);
    EXPECT_FLOAT_EQ(circle.radius, 0.5f);
    EXPECT_EQ(circle.offset, (engine::Vec2{0, 0.25f}));
    EXPECT_EQ(circle.contactCaptureLayers, engine::LayerMask::None());

    // Each row pairs one bad value with a valid or harmless partner, so the error can only concern
    // the named field. The values are an unknown name for an enum, or two numbers where an offset
    // takes three.
    for (const auto& [moverFields, fields, named] : {
             std::tuple{R"("moveEase": "Wobbly")", R"("sortOrder": "Enemy")", "moveEase"},
             std::tuple{R"("moveType": "Swimming")", R"("sortOrder": "Enemy")", "moveType"},
             std::tuple{R"("isSlide": false)", R"("damageNumberOffset": [1, 2])",
                        "damageNumberOffset"},
             std::tuple{R"("isSlide": false)", R"("sortOrder": "Behind")", "sortOrder"},
         }) {
        // The failure comes while the template is read, before any object is made from it.
        auto bad = Bat(moverFields, fields);
        ASSERT_FALSE(bad.ok()) << named;
        EXPECT_NE(bad.error().message.find(named), std::string::npos) << bad.error().message;
        // The message also has to say which template is at fault, not just which field.
        EXPECT_NE(bad.error().message.find("Enemy_Bat.json"), std::string::npos);
    }
}

// The flag that leads into a state is switched off on entering it, so it acts once instead of
// staying set.
TEST_F(CharacterComponentsTest, ParameterRefreshClearsItsBoolWhenItsStateIsEntered) {
    engine::GameObject& object = runtime.CreateGameObject("sprite");
    // Kept inactive while the components are added, so that state and parameter are filled in
    // before the object comes to life.
    object.SetActive(false);
    engine::Animator& animator = object.AddComponent<engine::Animator>(controller);
    ParameterRefresh& refresh = object.AddComponent<ParameterRefresh>();
    refresh.state = "Swing";
    refresh.parameter = "Swing";
    object.SetActive(true);

    animator.SetBool("Swing", true);
    // A second flag that must survive: only the configured parameter may be cleared.
    animator.SetBool("Move", true);
    // One frame is enough for the animator to take the transition and for the flag to be cleared
    // in that same frame.
    RunFrames(1);
    EXPECT_TRUE(animator.IsInState("Swing"));
    EXPECT_FALSE(animator.GetBool("Swing"));
    EXPECT_TRUE(animator.GetBool("Move"));
}

}  // namespace
