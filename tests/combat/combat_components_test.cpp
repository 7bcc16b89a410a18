/*
 * Checks that a JSON template can name combat components and a faction by text: the factory learns
 * the component types, the template is read through it, and the runtime builds an object from the
 * result. A faction name that does not exist must fail while the template is read, before any
 * object is made.
 */
#include "combat/combat_components.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/conditions/condition_handler.h"
#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "tests/support/audio_stand_ins.h"

namespace {

// Splices the faction into the JSON text unescaped, so it must not contain quotes or backslashes.
// A failure comes back in the result and is not thrown away here.
engine::Result<engine::ObjectTemplate> Template(const engine::ComponentFactory& factory,
                                                const std::string& faction) {
    return engine::TemplateFromJson(engine::Json::parse(R"({"name": "Enemy_Slime", "components": [
            {"type": "AttributeSystem"},
            {"type": "HealthSystem", "faction": ")" + faction +
                                                        R"("},
            {"type": "ConditionHandler"}]})"),
                                    factory, "core/templates/Enemy_Slime.json");
}

TEST(CombatComponentsTest, TemplatesNameTheComponentsAndTheFactionByName) {
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    engine::ComponentFactory factory;
    // Registration comes before the first template, whose type names are looked up in this
    // factory.
    RegisterCombatComponents(factory);
    engine::testing::RegisterStandInAudioComponents(factory);

    auto made = Template(factory, "Enemy");
    ASSERT_TRUE(made.ok()) << made.error().message;
    engine::GameObject& slime = runtime.Instantiate(made.value(), {});
    ASSERT_NE(slime.GetComponent<AttributeSystem>(), nullptr);
    ASSERT_NE(slime.GetComponent<ConditionHandler>(), nullptr);
    ASSERT_NE(slime.GetComponent<HealthSystem>(), nullptr);
    EXPECT_EQ(slime.GetComponent<HealthSystem>()->GetFaction(), Faction::Enemy);

    auto bad = Template(factory, "Goblins");
    ASSERT_FALSE(bad.ok());
    // The message has to name the field, so that whoever wrote the template can find the mistake.
    EXPECT_NE(bad.error().message.find("faction"), std::string::npos) << bad.error().message;
}

}  // namespace
