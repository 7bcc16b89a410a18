#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/engine/physics/trigger_probe.h"

namespace engine {
namespace {

using physics_test::TriggerProbe;
using Journal = std::vector<std::string>;

class TriggerPassTest : public ::testing::Test {
  protected:
    // An object at `position` with a box trigger of `size` and a probe.
    GameObject& Box(const std::string& name, Vec2 position, Vec2 size = {1, 1}) {
        GameObject& go = runtime.CreateGameObject(name);
        go.transform().SetPosition(position.ToVec3());
        go.AddComponent<BoxCollider2D>(size);
        go.AddComponent<TriggerProbe>(journal);
        return go;
    }
    static TriggerProbe& ProbeOf(GameObject& go) { return *go.GetComponent<TriggerProbe>(); }
    // The journal lines written by the next frame.
    Journal Frame() {
        journal.clear();
        runtime.RunFrame();
        return journal;
    }

    NullPlatform platform;
    Runtime runtime{platform};
    Journal journal;
};

TEST_F(TriggerPassTest, PairEnteringAndLeavingGivesOneEnterAndOneExitOnEachSide) {
    GameObject& a = Box("a", {0, 0});
    GameObject& b = Box("b", {3, 0});
    EXPECT_EQ(Frame(), Journal{});

    b.transform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), (Journal{"a enter b", "b enter a"}));
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_EQ(ProbeOf(a).stays, 2);
    EXPECT_EQ(ProbeOf(b).stays, 2);

    b.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Frame(), (Journal{"a exit b", "b exit a"}));
    EXPECT_EQ(Frame(), Journal{});
    for (GameObject* go : {&a, &b}) {
        EXPECT_EQ(ProbeOf(*go).enters, 1);
        EXPECT_EQ(ProbeOf(*go).exits, 1);
        EXPECT_EQ(ProbeOf(*go).stays, 2);
    }
}

struct MeetCase {
    const char* name;
    bool circleA;
    float sizeA;  // box side or circle radius
    Vec2 posA;
    bool circleB;
    float sizeB;
    Vec2 posB;
    bool meets;
};

class StrictOverlapTest : public TriggerPassTest, public ::testing::WithParamInterface<MeetCase> {
  protected:
    GameObject& Shape(const std::string& name, bool circle, float size, Vec2 position) {
        GameObject& go = runtime.CreateGameObject(name);
        go.transform().SetPosition(position.ToVec3());
        if (circle)
            go.AddComponent<CircleCollider2D>(size);
        else
            go.AddComponent<BoxCollider2D>(Vec2{size, size});
        go.AddComponent<TriggerProbe>(journal);
        return go;
    }
};

TEST_P(StrictOverlapTest, MeetOnlyWhenInteriorsOverlap) {
    const MeetCase& c = GetParam();
    GameObject& a = Shape("a", c.circleA, c.sizeA, c.posA);
    GameObject& b = Shape("b", c.circleB, c.sizeB, c.posB);
    runtime.RunFrame();
    EXPECT_EQ(ProbeOf(a).enters, c.meets ? 1 : 0);
    EXPECT_EQ(ProbeOf(b).enters, c.meets ? 1 : 0);
    auto* ca = a.GetComponent<Collider2D>();
    auto* cb = b.GetComponent<Collider2D>();
    EXPECT_EQ(ca->IsTouching(*cb), c.meets);
    EXPECT_EQ(ca->Overlaps(*cb), c.meets);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrictOverlapTest,
    ::testing::Values(
        MeetCase{"box08_neighbour_cells", false, 0.8f, {0, 0}, false, 0.8f, {1, 0}, false},
        MeetCase{"box08_same_cell", false, 0.8f, {0, 0}, false, 0.8f, {0, 0}, true},
        MeetCase{"box1_share_edge", false, 1, {0, 0}, false, 1, {1, 0}, false},
        MeetCase{"box1_share_edge_vertical", false, 1, {4, -2}, false, 1, {4, -3}, false},
        MeetCase{"box1_share_corner", false, 1, {0, 0}, false, 1, {1, 1}, false},
        MeetCase{"box101_edge", false, 1.01f, {0, 0}, false, 1.01f, {1, 0}, true},
        MeetCase{"box101_corner", false, 1.01f, {0, 0}, false, 1.01f, {1, 1}, true},
        MeetCase{"box_inside_box", false, 3, {0, 0}, false, 0.5f, {0.2f, 0.3f}, true},
        MeetCase{"circles_touch", true, 0.5f, {0, 0}, true, 0.5f, {1, 0}, false},
        MeetCase{"circles_overlap", true, 0.505f, {0, 0}, true, 0.505f, {1, 0}, true},
        MeetCase{"circles_diagonal_apart", true, 0.7f, {0, 0}, true, 0.7f, {1, 1}, false},
        MeetCase{"box_circle_touch_edge", false, 1, {0, 0}, true, 0.5f, {1, 0}, false},
        MeetCase{"box_circle_overlap_edge", false, 1, {0, 0}, true, 0.51f, {1, 0}, true},
        MeetCase{"box_circle_near_corner_apart", false, 1, {0, 0}, true, 0.7f, {1, 1}, false},
        MeetCase{"box_circle_over_corner", false, 1, {0, 0}, true, 0.72f, {1, 1}, true},
        MeetCase{"circle_inside_box", false, 4, {0, 0}, true, 0.1f, {0.5f, 0.5f}, true},
        MeetCase{"circle_box_neighbour_cells", true, 0.4f, {0, 0}, false, 0.8f, {0, 1}, false},
        MeetCase{"zero_circle_inside_box", false, 2, {0, 0}, true, 0, {0, 0}, false},
        MeetCase{"zero_box_inside_box", false, 2, {0, 0}, false, 0, {0, 0}, false}),
    [](const ::testing::TestParamInfo<MeetCase>& p) { return std::string(p.param.name); });

TEST_F(TriggerPassTest, ShapesFollowScaleAndOffset) {
    // A half-size box scaled x2 is one unit: it only touches the neighbour cell.
    GameObject& scaled = Box("scaled", {0, 0}, {0.5f, 0.5f});
    scaled.transform().SetLocalScale({2, 2, 1});
    GameObject& right = Box("right", {1, 0});
    EXPECT_EQ(Frame(), Journal{});

    // An offset of 0.25 under scale 2 shifts the box half a unit into the neighbour.
    scaled.GetComponent<BoxCollider2D>()->offset = {0.25f, 0};
    EXPECT_EQ(Frame(), (Journal{"scaled enter right", "right enter scaled"}));

    // A parent's scale reaches the child's circle: radius 0.25 x max(4, 2) = 1, and the
    // offset 0.25 x 4 = 1 carries it from 9..11 to 10..12, into the box at 11.8..12.8.
    GameObject& parent = runtime.CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({4, -2, 1});
    GameObject& child = runtime.CreateGameObject("child", &parent);
    auto& circle = child.AddComponent<CircleCollider2D>(0.25f);
    child.AddComponent<TriggerProbe>(journal);
    GameObject& far = Box("far", {12.3f, 0}, {1, 1});
    EXPECT_EQ(Frame(), Journal{});
    circle.offset = {0.25f, 0};
    EXPECT_EQ(Frame(), (Journal{"child enter far", "far enter child"}));
    EXPECT_FLOAT_EQ(circle.WorldShape().radius, 1.0f);
    EXPECT_EQ(circle.WorldShape().center, (Vec2{11, 0}));
    (void)right;
    (void)far;
}

TEST_F(TriggerPassTest, LayerMatrixFiltersPairs) {
    PhysicsWorld& world = runtime.Service<PhysicsWorld>();
    GameObject& p = Box("p", {0, 0});
    GameObject& e = Box("e", {0.2f, 0});
    GameObject& q = Box("q", {-0.2f, 0});
    p.SetLayer(3);
    e.SetLayer(4);
    q.SetLayer(3);
    world.SetLayerCollision(4, 3, false);
    EXPECT_FALSE(world.GetLayerCollision(3, 4));
    EXPECT_TRUE(world.GetLayerCollision(3, 3));
    EXPECT_EQ(Frame(), (Journal{"p enter q", "q enter p"}));

    // Allowing the pair while the shapes overlap: they meet in the next pass.
    world.SetLayerCollision(3, 4, true);
    EXPECT_EQ(Frame(), (Journal{"p enter e", "e enter p", "e enter q", "q enter e"}));

    // Moving an object to a layer that meets nobody ends its contacts.
    for (int other = 0; other < kLayerCount; ++other)
        world.SetLayerCollision(7, other, false);
    e.SetLayer(7);
    EXPECT_EQ(Frame(), (Journal{"p exit e", "e exit p", "e exit q", "q exit e"}));
}

TEST_F(TriggerPassTest, PerColliderLayerFiltersAndTriggerFlag) {
    GameObject& hit = Box("hit", {0, 0});
    GameObject& body = Box("body", {0.3f, 0});
    body.SetLayer(5);
    GameObject& shadow = runtime.CreateGameObject("shadow");
    auto& shadowCircle = shadow.AddComponent<CircleCollider2D>(0.5f);
    shadow.AddComponent<TriggerProbe>(journal);
    // A shape that captures no contacts stays out of every pair.
    shadowCircle.contactCaptureLayers = LayerMask::None();
    shadowCircle.isTrigger = false;
    // The hit trigger's own listeners do not hear about layer 5.
    hit.GetComponent<Collider2D>()->callbackLayers = ~LayerMask::Of(5);
    EXPECT_EQ(Frame(), (Journal{"body enter hit"}));

    // Two solid colliders never meet; one trigger is enough.
    shadowCircle.contactCaptureLayers = LayerMask::All();
    body.GetComponent<Collider2D>()->isTrigger = false;
    EXPECT_EQ(Frame(), (Journal{"hit enter shadow", "shadow enter hit"}));
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_FALSE(body.GetComponent<Collider2D>()->IsTouching(shadowCircle));
    // The filtered side heard no enter, so it hears no exit either.
    hit.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Frame(), (Journal{"body exit hit", "hit exit shadow", "shadow exit hit"}));
}

TEST_F(TriggerPassTest, EnablingDisablingAndDeactivating) {
    GameObject& a = Box("a", {0, 0});
    GameObject& b = Box("b", {0.5f, 0});
    auto& collider = *b.GetComponent<BoxCollider2D>();
    collider.SetEnabled(false);
    EXPECT_EQ(Frame(), Journal{});

    collider.SetEnabled(true);
    EXPECT_EQ(Frame(), (Journal{"a enter b", "b enter a"}));
    // A disabled collider's own object is still active, so both sides hear the exit.
    collider.SetEnabled(false);
    EXPECT_EQ(Frame(), (Journal{"a exit b", "b exit a"}));
    collider.SetEnabled(true);
    EXPECT_EQ(Frame(), (Journal{"a enter b", "b enter a"}));

    // A deactivated object's listeners are inactive: only the other side hears.
    b.SetActive(false);
    EXPECT_EQ(Frame(), (Journal{"a exit b"}));
    EXPECT_EQ(Frame(), Journal{});
    b.SetActive(true);
    EXPECT_EQ(Frame(), (Journal{"a enter b", "b enter a"}));

    // A disabled listener hears nothing; the collider still meets.
    ProbeOf(a).SetEnabled(false);
    b.transform().SetPosition({9, 0, 0});
    EXPECT_EQ(Frame(), (Journal{"b exit a"}));
}

TEST_F(TriggerPassTest, ColliderOnAnObjectActivatedLaterJoinsThePass) {
    GameObject& a = Box("a", {0, 0});
    GameObject& late = runtime.CreateGameObject("late");
    late.SetActive(false);
    late.AddComponent<CircleCollider2D>(0.5f);
    late.AddComponent<TriggerProbe>(journal);
    EXPECT_EQ(Frame(), Journal{});
    late.SetActive(true);
    EXPECT_EQ(Frame(), (Journal{"a enter late", "late enter a"}));
    (void)a;
}

TEST_F(TriggerPassTest, DestroyingSendsExitToTheOtherSideOnly) {
    Box("a", {0, 0});
    GameObject& b = Box("b", {0.5f, 0});
    GameObject& c = Box("c", {-0.5f, 0.5f});
    EXPECT_EQ(Frame(), (Journal{"a enter b", "b enter a", "a enter c", "c enter a"}));

    runtime.Destroy(b);
    EXPECT_EQ(Frame(), (Journal{"a exit null"}));
    EXPECT_EQ(Frame(), Journal{});

    // Destroying only the collider: its object lives on but hears nothing.
    runtime.Destroy(*c.GetComponent<BoxCollider2D>());
    EXPECT_EQ(Frame(), (Journal{"a exit null"}));
    EXPECT_EQ(ProbeOf(c).exits, 0);
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_EQ(runtime.Service<PhysicsWorld>().colliderCount(), 1u);
}

TEST_F(TriggerPassTest, DestroyedWithinTheFrameBeforeThePassStillSendsExit) {
    // Destroyed in step 1, so not yet freed when the pass of the same frame runs.
    GameObject& a = Box("a", {0, 0});
    GameObject& b = Box("b", {0.5f, 0});
    runtime.RunFrame();
    Ref<GameObject> target(b);
    runtime.AddFrameHook(FramePhase::AfterEvents, [&] {
        if (target) runtime.Destroy(*target);
    });
    EXPECT_EQ(Frame(), (Journal{"a exit null"}));
    (void)a;
}

TEST_F(TriggerPassTest, ListenerDestroyingTheOtherInsideEnterIsSafe) {
    GameObject& hitter = Box("hitter", {0, 0}, {3, 3});
    GameObject& t1 = Box("t1", {-0.5f, 0});
    GameObject& t2 = Box("t2", {0.4f, 0});  // t1 and t2 overlap each other too
    Ref<GameObject> r1(t1), r2(t2);
    // A second listener behind the one that destroys: it must not hear about dead colliders.
    ProbeOf(hitter).onEnter = [&](Collider2D& other) { runtime.Destroy(other.gameObject()); };
    hitter.AddComponent<TriggerProbe>(journal);

    EXPECT_EQ(Frame(), (Journal{"hitter enter t1", "hitter enter t2"}));
    EXPECT_FALSE(r1);
    EXPECT_FALSE(r2);
    EXPECT_EQ(hitter.GetComponents<TriggerProbe>()[1]->enters, 0);
    // The victims never heard the enter, so only the hitter's side hears the exits (both
    // of its listeners: exit goes to the side that heard the enter).
    EXPECT_EQ(Frame(), (Journal{"hitter exit null", "hitter exit null", "hitter exit null",
                                "hitter exit null"}));
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(TriggerPassTest, ListenerDestroyingItsOwnObjectAndTheOtherIsSafe) {
    GameObject& bomb = Box("bomb", {0, 0});
    GameObject& x = Box("x", {0.5f, 0});
    GameObject& y = Box("y", {0.5f, 0.5f});  // meets both
    ProbeOf(bomb).onEnter = [&](Collider2D&) {
        runtime.Destroy(bomb);
        runtime.Destroy(x);
    };
    // The first enter destroys both: every later event of the pass names a dead collider
    // on one side or the other and is dropped, and y, which heard no enter, hears no exit.
    EXPECT_EQ(Frame(), (Journal{"bomb enter x"}));
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_EQ(ProbeOf(y).enters, 0);
    EXPECT_EQ(ProbeOf(y).exits, 0);
    EXPECT_TRUE(runtime.Service<PhysicsWorld>().Contacts().empty());
}

TEST_F(TriggerPassTest, EventsGoExitsThenEntersThenStaysInCreationOrder) {
    GameObject& a = Box("a", {0, 0});
    GameObject& b = Box("b", {5, 0});
    GameObject& c = Box("c", {0.5f, 0});
    // d also writes its stays, which come last.
    GameObject& d = runtime.CreateGameObject("d");
    d.transform().SetPosition({5.5f, 0, 0});
    d.AddComponent<BoxCollider2D>();
    d.AddComponent<TriggerProbe>(journal, true);
    EXPECT_EQ(Frame(), (Journal{"a enter c", "c enter a", "b enter d", "d enter b"}));

    (void)a;
    (void)b;
    c.transform().SetPosition({5.2f, 0, 0});
    EXPECT_EQ(Frame(), (Journal{"a exit c", "c exit a", "b enter c", "c enter b", "c enter d",
                                "d enter c", "d stay b"}));
}

TEST_F(TriggerPassTest, CollidersOfOneObjectNeverMeetEachOtherButEachMeetsOthers) {
    GameObject& two = Box("two", {0, 0});
    two.AddComponent<CircleCollider2D>(0.5f);
    GameObject& other = Box("other", {0.5f, 0});
    // Each collider of `two` makes its own pair with `other`.
    EXPECT_EQ(Frame(), (Journal{"two enter other", "other enter two", "two enter other",
                                "other enter two"}));
    EXPECT_EQ(runtime.Service<PhysicsWorld>().Contacts().size(), 2u);
    (void)other;
}

TEST_F(TriggerPassTest, PassRunsBeforeUpdate) {
    // A move made in Update is seen by the next frame's pass, before that frame's Update.
    struct Mover : Component {
        Journal* journal = nullptr;
        void Update() override {
            journal->push_back("update");
            transform().SetPosition({0.5f, 0, 0});
        }
    };
    Box("a", {0, 0});
    GameObject& b = Box("b", {4, 0});
    b.AddComponent<Mover>().journal = &journal;
    EXPECT_EQ(Frame(), (Journal{"update"}));
    EXPECT_EQ(Frame(), (Journal{"a enter b", "b enter a", "update"}));
}

TEST_F(TriggerPassTest, BadLayerOrPositionIsReportedOnceAndMeetsNothing) {
    LogCapture capture(LogCapture::Silent);
    Box("a", {0, 0});
    GameObject& bad = Box("bad", {0.5f, 0});
    bad.SetLayer(40);
    GameObject& lost = Box("lost", {0, 0});
    lost.transform().SetPosition({std::nanf(""), 0, 0});
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_TRUE(capture.ContainsSubstring("collider on 'bad' has layer 40"));
    EXPECT_TRUE(capture.ContainsSubstring("collider on 'lost'"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine
