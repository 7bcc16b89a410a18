/*
 * Follows pooled effects from hand-out to their automatic return, for each of the three return
 * conditions. Effect builds a template carrying AutoReturnToPool, the pools hand out an instance,
 * and simulated time runs until Idle finds it switched off under its pool parent. The last test
 * loads the same component from JSON and checks the exact error texts for bad fields.
 */
#include "core/pool/auto_return_to_pool.h"

#include <gtest/gtest.h>

#include "core/data/prefab_library.h"
#include "core/pool/pool_key_holder.h"
#include "pool_test_support.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vec3;
using Condition = AutoReturnToPool::ReturnCondition;

// A stand-in emitter whose end the test decides.
struct FakeParticles : engine::Component, IParticleEffect {
    bool stopped = false;
    bool IsStopped() const override { return stopped; }
};

class AutoReturnToPoolTest : public ::testing::Test, protected pool_testing::PoolFixture {
  protected:
    static engine::ObjectTemplate Effect(std::string name, Condition condition,
                                         bool withParticles) {
        // Captures by copy because the pools run this builder when they create an instance, after
        // Effect has returned and its parameters are gone.
        return engine::ObjectTemplate(std::move(name), [=](GameObject& object) {
            auto& autoReturn = object.AddComponent<AutoReturnToPool>();
            autoReturn.condition = condition;
            // The particles sit on a child object, so the component has to search below its own
            // object to find them.
            if (withParticles)
                engine::CreateGameObject("Particles", &object).AddComponent<FakeParticles>();
        });
    }
    bool Idle(GameObject* object) const {
        return !object->activeSelf() && object->parent() == pools.PoolParentOf(FindKey(object));
    }
    // Reads the key the pools left on the instance; the object must have come from a pool, as the
    // holder is dereferenced unchecked.
    static const engine::ObjectTemplate* FindKey(GameObject* object) {
        return object->GetComponent<PoolKeyHolder>()->PrefabKey;
    }
    const std::string missingLine =
        "'Smoke'에 ParticleSystem이 없지만 반환 조건이 ParticleSystem입니다. LifeTime으로 "
        "변경하거나 컴포넌트를 추가하세요.";
};

TEST_F(AutoReturnToPoolTest, WithoutAParticleSystemItFallsBackToItsLifeTime) {
    engine::ObjectTemplate smoke = Effect("Smoke", Condition::ParticleSystem, false);

    GameObject* effect = pools.Get(&smoke, Vec3{}, 0);
    ASSERT_NE(effect, nullptr);
    // The fallback rewrites the condition on the instance itself. Later activations therefore
    // start as LifeTime, which is why the error is counted just once at the end.
    EXPECT_EQ(effect->GetComponent<AutoReturnToPool>()->condition, Condition::LifeTime);
    EXPECT_TRUE(log.Contains(LogLevel::Error, missingLine));

    // The default lifetime is 2 seconds: still out after 1.9, back after 0.1 more. The second
    // round would end early if time from the first, or the second spent idle in the pool, were
    // carried over.
    for (int activation = 0; activation < 2; ++activation) {
        RunSeconds(1.9);
        EXPECT_TRUE(effect->activeSelf()) << "activation " << activation;
        RunSeconds(0.1);
        EXPECT_TRUE(Idle(effect)) << "activation " << activation;
        // Every hand-out restarts the timer.
        RunSeconds(1);
        ASSERT_EQ(pools.Get(&smoke, Vec3{}, 0), effect);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(AutoReturnToPoolTest, AParticleEffectGoesBackOnlyOnceItHasStopped) {
    engine::ObjectTemplate sparks = Effect("Sparks", Condition::ParticleSystem, true);

    GameObject* effect = pools.Get(&sparks, Vec3{}, 0);
    ASSERT_NE(effect, nullptr);
    auto* particles = effect->GetComponentInChildren<FakeParticles>();
    EXPECT_EQ(effect->GetComponent<AutoReturnToPool>()->ps(), particles);

    // Looping: never stops, never returns.
    RunSeconds(10);
    EXPECT_TRUE(effect->activeSelf());

    particles->stopped = true;
    // One frame is enough, because the stopped state is polled while the effect is active.
    runtime.RunFrame();
    EXPECT_TRUE(Idle(effect));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AutoReturnToPoolTest, ManualOnlyNeverReturnsByItself) {
    engine::ObjectTemplate banner = Effect("Banner", Condition::ManualOnly, false);
    GameObject* effect = pools.Get(&banner, Vec3{}, 0);
    // Longer than the 2 second default lifetime, so a timer running by mistake would show.
    RunSeconds(5);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AutoReturnToPoolTest, TemplateFilesSetTheConditionByName) {
    PrefabLibrary library;
    auto good = engine::TemplateFromJson(engine::Json::parse(R"({"name": "Puff", "components": [
            {"type": "AutoReturnToPool", "condition": "LifeTime", "lifeTime": 0.25}]})"),
                                         library.factory(), "puff.json");
    ASSERT_TRUE(good) << good.error().message;
    // The template's address is the pool key, so the pools get a pointer into good, which stays in
    // scope for the whole test.
    GameObject* effect = pools.Get(&good.value(), Vec3{}, 0);
    EXPECT_FLOAT_EQ(effect->GetComponent<AutoReturnToPool>()->lifeTime, 0.25f);
    RunSeconds(0.25);
    EXPECT_TRUE(Idle(effect));

    // Each entry is spliced into the component's JSON, and the expected message names the file,
    // the component index and the field. The last case shows that field names are case sensitive:
    // "lifetime" is not "lifeTime".
    struct Case {
        const char* fields;
        const char* message;
    };
    const Case cases[] = {
        {R"("condition": "Particles")",
         R"(bad.json: components[0]: condition: expected "ParticleSystem", "LifeTime" or "ManualOnly")"},
        {R"("lifeTime": -1)",
         "bad.json: components[0]: lifeTime: expected a number of seconds, 0 or more"},
        {R"("lifetime": 1)", "bad.json: components[0]: lifetime: unknown field"},
    };
    for (const Case& c : cases) {
        std::string text =
            std::string(R"({"name": "Bad", "components": [{"type": "AutoReturnToPool", )") +
            c.fields + "}]}";
        auto bad =
            engine::TemplateFromJson(engine::Json::parse(text), library.factory(), "bad.json");
        ASSERT_FALSE(bad) << c.fields;
        EXPECT_EQ(bad.error().message, c.message);
    }
}

}  // namespace
