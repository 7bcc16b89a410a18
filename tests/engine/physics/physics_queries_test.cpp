/*
 * Exercises the world's point, box and circle overlap queries, then the layer names, masks and
 * collision matrix in its settings. The query tests share a fixed scene of five boxes and a
 * circle, and turn the colliders found into object names so that results compare as plain lists.
 * They change the scene and query again without running a frame, so each change has to show at
 * once. The settings test builds its own runtime and counts the warnings that bad input logs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace engine {
namespace {

class PhysicsQueriesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A row of unit boxes at x = 0..4 on layers 0..4, and a circle at (0, 2).
        for (int i = 0; i < 5; ++i) {
            GameObject& go = runtime.CreateGameObject("box" + std::to_string(i));
            go.transform().SetPosition({float(i), 0, 0});
            go.SetLayer(i);
            go.AddComponent<BoxCollider2D>();
        }
        GameObject& go = runtime.CreateGameObject("circle");
        go.transform().SetPosition({0, 2, 0});
        go.AddComponent<CircleCollider2D>(0.5f);
    }
    // Keeps the order of the results, so comparing the lists checks creation order as well as
    // membership.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found)
            out.push_back(c->gameObject().name());
        return out;
    }
    using Names_ = std::vector<std::string>;

    NullPlatform platform;
    Runtime runtime{platform};
    // Initialised from runtime, so it must stay declared after it.
    PhysicsWorld& world = runtime.Service<PhysicsWorld>();
};

TEST_F(PhysicsQueriesTest, QueriesAreStrictAndInCreationOrder) {
    EXPECT_EQ(Names(world.OverlapPoint({1.2f, 0.1f})), Names_{"box1"});
    EXPECT_EQ(Names(world.OverlapPoint({1.5f, 0})), Names_{});  // the edge between two
    EXPECT_EQ(Names(world.OverlapPoint({0, 1.6f})), Names_{"circle"});

    // A one-unit box on a cell meets only that cell's box, not its neighbours.
    EXPECT_EQ(Names(world.OverlapBox({2, 0}, {1, 1})), Names_{"box2"});
    // The box spans x 1.49..2.51 and so passes the neighbours' edges at 1.5 and 2.5 by 0.01.
    EXPECT_EQ(Names(world.OverlapBox({2, 0}, {1.02f, 1})), (Names_{"box1", "box2", "box3"}));
    EXPECT_EQ(Names(world.OverlapBox({2, 0}, {0, 1})), Names_{});  // no area

    EXPECT_EQ(Names(world.OverlapCircle({0, 1}, 0.5f)), Names_{});  // touches both
    // The query reaches y 0.4..1.6, past box0's top at 0.5 and the circle's bottom at 1.5. The
    // nearest corner of box1, (0.5, 0.5), is about 0.71 away and stays out.
    EXPECT_EQ(Names(world.OverlapCircle({0, 1}, 0.6f)), (Names_{"box0", "circle"}));
    // Spans x 0.2..3.8, enough to enter both end boxes. The circle's centre is about 2.83 away,
    // more than 1.8 + 0.5.
    EXPECT_EQ(Names(world.OverlapCircle({2, 0}, 1.8f)),
              (Names_{"box0", "box1", "box2", "box3", "box4"}));
}

TEST_F(PhysicsQueriesTest, QueriesFilterByMaskAndSkipInactiveColliders) {
    LayerMask odd = LayerMask::Of(1) | LayerMask::Of(3);
    EXPECT_EQ(Names(world.OverlapCircle({2, 0}, 1.8f, odd)), (Names_{"box1", "box3"}));
    EXPECT_EQ(Names(world.OverlapCircle({2, 0}, 1.8f, LayerMask::None())), Names_{});

    // Two ways to drop out: box1 loses only its collider, box3 its whole object.
    runtime.FindGameObject("box1")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    runtime.FindGameObject("box3")->SetActive(false);
    EXPECT_EQ(Names(world.OverlapCircle({2, 0}, 1.8f)), (Names_{"box0", "box2", "box4"}));

    // No frame runs after Destroy, so the query must already leave the object out.
    runtime.Destroy(*runtime.FindGameObject("box2"));
    EXPECT_EQ(Names(world.OverlapCircle({2, 0}, 1.8f)), (Names_{"box0", "box4"}));
}

TEST_F(PhysicsQueriesTest, QueriesReadTheTransformNow) {
    GameObject& box4 = *runtime.FindGameObject("box4");
    box4.transform().SetPosition({10, 10, 0});
    EXPECT_EQ(Names(world.OverlapPoint({10, 10})), Names_{"box4"});
}

TEST(PhysicsSettingsTest, LayerNamesAndMasks) {
    LogCapture capture(LogCapture::Silent);
    NullPlatform platform;
    Runtime runtime(platform);
    // The static LayerMask lookups below see names set through this object, so the runtime has to
    // exist first.
    PhysicsSettings& settings = PhysicsWorld::Current().settings();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_TRUE(settings.SetLayerName(8, "Player"));
    EXPECT_TRUE(settings.SetLayerName(9, "Enemy"));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Enemy");
    EXPECT_EQ(LayerMask::NameToLayer("Nobody"), -1);
    // An unknown name adds no bit and logs a warning; the known ones still count.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy", "Ghost"}).value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(capture.ContainsSubstring("'Ghost'"));

    // Names stay unique: giving a name to another layer takes it from the first.
    settings.SetLayerName(10, "Enemy");
    EXPECT_EQ(settings.NameToLayer("Enemy"), 10);
    EXPECT_EQ(settings.LayerToName(9), "");

    EXPECT_FALSE(settings.SetLayerName(32, "Overflow"));
    settings.SetLayerCollision(-1, 3, false);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(settings.GetLayerCollision(31, 0));
    // Set as (31, 0) and read back as (0, 31): the matrix is symmetric.
    settings.SetLayerCollision(31, 0, false);
    EXPECT_FALSE(settings.GetLayerCollision(0, 31));
    // Only bit 31 is cleared. The other layers still collide with layer 0.
    EXPECT_EQ(settings.CollisionMask(0).value, 0x7FFFFFFFu);
}

}  // namespace
}  // namespace engine
