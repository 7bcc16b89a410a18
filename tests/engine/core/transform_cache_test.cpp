/*
 * Checks that a transform's world position, scale and rotation stay right after something further
 * up its chain changes. Each case builds the same small family, reads world values so that they
 * can be cached, applies one change, and reads the child again. The child is the one measured
 * because it is two levels below the grandparent, so a change has to reach it through the parent.
 * Expected values are world values worked out from the new chain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

// Grandparent at (10, 0) scaled 2, parent at (1, 1) under it, child at (1, 0) under the
// parent; `other` at (0, 5) scaled 3 stands apart. Every world value is read once before
// the change, so a cache that misses the change shows the old value.
struct Family {
    // The pointers refer to objects created through the test's runtime; Family does not own them.
    GameObject* grandparent;
    GameObject* parent;
    GameObject* child;
    GameObject* other;
};

struct CacheCase {
    std::string name;
    // Makes the change under test; it may also read positions between two steps to fill the cache
    // again.
    std::function<void(Family&)> change;
    Vec3 childPosition;
    Vec3 childScale;
    float childRotation;
};

class TransformCacheTest : public ::testing::TestWithParam<CacheCase> {
  protected:
    NullPlatform platform;
    Runtime runtime{platform};
};

TEST_P(TransformCacheTest, AChildReadsTheWorldOfItsCurrentChainAfterAChange) {
    Family f;
    f.grandparent = &runtime.CreateGameObject("grandparent");
    f.grandparent->transform().SetLocalPosition({10, 0, 0});
    f.grandparent->transform().SetLocalScale({2, 2, 1});
    f.parent = &runtime.CreateGameObject("parent", f.grandparent);
    f.parent->transform().SetLocalPosition({1, 1, 0});
    f.child = &runtime.CreateGameObject("child", f.parent);
    f.child->transform().SetLocalPosition({1, 0, 0});
    f.other = &runtime.CreateGameObject("other");
    f.other->transform().SetLocalPosition({0, 5, 0});
    f.other->transform().SetLocalScale({3, 3, 1});
    // Parent: 10 + 2 x 1 = 12 across and 2 x 1 = 2 up. Child: one more unit at scale 2, so 12 + 2
    // = 14. These reads also prime the cache, so they must come before the change.
    ASSERT_EQ(f.child->transform().position(), (Vec3{14, 2, 0}));
    ASSERT_EQ(f.parent->transform().position(), (Vec3{12, 2, 0}));
    (void)f.other->transform().position();

    const CacheCase& c = GetParam();
    c.change(f);

    const Transform& t = f.child->transform();
    Vec3 position = t.position();
    // Position and rotation get a tolerance because a turn by 90 degrees goes through rounded
    // trigonometry; the scales here are compared directly.
    EXPECT_NEAR(position.x, c.childPosition.x, 1e-4f);
    EXPECT_NEAR(position.y, c.childPosition.y, 1e-4f);
    EXPECT_NEAR(position.z, c.childPosition.z, 1e-4f);
    EXPECT_EQ(t.lossyScale(), c.childScale);
    EXPECT_NEAR(t.rotation(), c.childRotation, 1e-4f);
}

// The last argument makes each case name part of the test name, so names must be unique and hold
// only letters, digits and underscores. In the case that keeps the world place, the parent stays
// at (12, 2) with scale 2 although its new parent has scale 3, so the child does not move.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCacheTest,
    ::testing::Values(
        CacheCase{"GrandparentMoved",
                  [](Family& f) {
                      // Parent (0, 0) + 2 x (1, 1) = (2, 2), child two further right at (4, 2).
                      f.grandparent->transform().SetLocalPosition({0, 0, 0});
                  },
                  {4, 2, 0},
                  {2, 2, 1},
                  0},
        CacheCase{"GrandparentMovedByWorldPosition",
                  [](Family& f) {
                      // The grandparent has no parent, so its world position is its local one: -10
                      // + 2 + 2 = -6.
                      f.grandparent->transform().SetPosition({-10, 0, 0});
                  },
                  {-6, 2, 0},
                  {2, 2, 1},
                  0},
        CacheCase{"GrandparentScaled",
                  [](Family& f) {
                      // With scale 1 the offsets count once: 10 + 1 + 1 = 12 across, 1 up.
                      f.grandparent->transform().SetLocalScale({1, 1, 1});
                  },
                  {12, 1, 0},
                  {1, 1, 1},
                  0},
        CacheCase{"ParentScaled",
                  [](Family& f) {
                      // The parent's own place stays (12, 2), but scales multiply down the chain:
                      // 2 x 3 = 6, so the child is at 12 + 6 = 18.
                      f.parent->transform().SetLocalScale({3, 3, 1});
                  },
                  {18, 2, 0},
                  {6, 6, 1},
                  0},
        CacheCase{"GrandparentTurnedAQuarter",
                  [](Family& f) { f.grandparent->transform().SetLocalRotation(90); },
                  // parent at 10 + R90(2, 2) = (8, 2); child at (8, 2) + R90(2, 0) = (8, 4)
                  {8, 4, 0},
                  {2, 2, 1},
                  90},
        CacheCase{"ParentMovedUnderAnotherKeepingItsWorldPlace",
                  [](Family& f) { f.parent->transform().SetParent(&f.other->transform()); },
                  {14, 2, 0},
                  {2, 2, 1},
                  0},
        CacheCase{"ParentMovedUnderAnotherKeepingItsLocalValues",
                  [](Family& f) { f.parent->transform().SetParent(&f.other->transform(), false); },
                  // parent at (0, 5) + 3 x (1, 1); child one parent-unit (3) to its right
                  {6, 8, 0},
                  {3, 3, 1},
                  0},
        CacheCase{"ParentMovedToTheRootThenItsNewChainMoved",
                  [](Family& f) {
                      // The parent keeps its local (1, 1) as a root, which puts the child at (2,
                      // 1); the read that follows caches this.
                      f.parent->transform().SetParent(nullptr, false);
                      (void)f.child->transform().position();
                      // The old grandparent must no longer matter. Only the parent's move to the
                      // origin counts, leaving the child at (1, 0).
                      f.grandparent->transform().SetLocalPosition({100, 0, 0});
                      f.parent->transform().SetLocalPosition({0, 0, 0});
                  },
                  {1, 0, 0},
                  {1, 1, 1},
                  0},
        CacheCase{"ChildMovedUnderTheStandAloneWhoseScaleThenChanges",
                  [](Family& f) {
                      // Under the new parent the child is at (0, 5) + 3 x (1, 0) = (3, 5), and
                      // that value is cached by the next read.
                      f.child->transform().SetParent(&f.other->transform(), false);
                      (void)f.child->transform().position();
                      // The new parent's change has to reach the child: (0, 5) + 1 x (1, 0) = (1,
                      // 5).
                      f.other->transform().SetLocalScale({1, 1, 1});
                  },
                  {1, 5, 0},
                  {1, 1, 1},
                  0}),
    [](const ::testing::TestParamInfo<CacheCase>& c) { return c.param.name; });

}  // namespace
}  // namespace engine
