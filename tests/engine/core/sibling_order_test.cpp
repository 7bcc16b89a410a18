/*
 * Covers reordering siblings, the version number that signals hierarchy changes, and lookup by
 * name among inactive and destroyed objects. The fixture builds one parent with three children,
 * and the tests move them through both the object and the transform calls, reading the order back
 * by name. Destroyed objects drop out of counts and lookups at once, before a frame frees them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

class SiblingOrderTest : public ::testing::Test {
  protected:
    std::vector<std::string> Names(const GameObject& of) {
        std::vector<std::string> names;
        const Transform& t = of.transform();
        for (size_t i = 0; i < t.childCount(); ++i)
            names.push_back(t.GetChild(i)->gameObject().name());
        return names;
    }

    NullPlatform platform;
    Runtime runtime{platform};
    GameObject& parent = runtime.CreateGameObject("parent");
    GameObject& a = runtime.CreateGameObject("a", &parent);
    GameObject& b = runtime.CreateGameObject("b", &parent);
    GameObject& c = runtime.CreateGameObject("c", &parent);
};

TEST_F(SiblingOrderTest, MovesCountLiveSiblingsOnlyAndClampToTheEnd) {
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"a", "b", "c"}));
    a.SetAsLastSibling();
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2u);
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"c", "b", "a"}));
    a.SetSiblingIndex(1);
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"c", "a", "b"}));
    // An index below zero lands at the front, and one past the last sibling, like 99 below, at the
    // end.
    a.SetSiblingIndex(-4);
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"a", "c", "b"}));
    a.transform().SetSiblingIndex(99);
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"c", "b", "a"}));

    // A destroyed sibling waits in the list until the frame frees it, but no longer counts.
    runtime.Destroy(c);
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"b", "a"}));
    // c still occupies the first slot of the list, but a is reported at 1, not 2.
    EXPECT_EQ(a.siblingIndex(), 1);
    a.SetSiblingIndex(0);
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"a", "b"}));
    // Moved while the destroyed sibling is still listed; the frame that frees it must leave the
    // new order intact.
    b.SetSiblingIndex(0);
    runtime.RunFrame();
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"b", "a"}));

    // Roots move among the scene's roots.
    GameObject& other = runtime.CreateGameObject("other");
    EXPECT_EQ(other.siblingIndex(), 1);
    other.SetSiblingIndex(0);
    EXPECT_EQ(runtime.activeScene().GetRootGameObjects().front(), &other);
}

TEST_F(SiblingOrderTest, TheHierarchyVersionChangesWithEveryMoveAndOnlyThen) {
    // The version is static, so the test compares with a value read beforehand instead of a fixed
    // number. Moves that leave the order as it was do not change it.
    uint64_t start = Transform::hierarchyVersion();
    c.SetAsLastSibling();  // already last
    b.SetSiblingIndex(1);  // already there
    EXPECT_EQ(Transform::hierarchyVersion(), start);
    a.SetAsLastSibling();
    EXPECT_NE(Transform::hierarchyVersion(), start);
    start = Transform::hierarchyVersion();
    b.transform().SetParent(nullptr);
    EXPECT_NE(Transform::hierarchyVersion(), start);
}

TEST_F(SiblingOrderTest, FindingByNameSkipsInactiveObjectsUnlessAsked) {
    GameObject& hidden = runtime.CreateGameObject("BossHp", &a);
    a.SetActive(false);
    GameObject& shown = runtime.CreateGameObject("BossHp", &c);
    EXPECT_EQ(runtime.FindGameObject("BossHp"), &shown) << "the first active one";
    // hidden was created first but sits under the inactive a, so it wins once inactive objects are
    // included.
    EXPECT_EQ(runtime.FindGameObject("BossHp", FindInactive::Include), &hidden);
    runtime.Destroy(shown);
    EXPECT_EQ(runtime.FindGameObject("BossHp"), nullptr);
    EXPECT_EQ(runtime.FindGameObject("BossHp", FindInactive::Include), &hidden);
    EXPECT_EQ(runtime.FindGameObject("a", FindInactive::Include), &a);
    EXPECT_EQ(runtime.FindGameObject("parent"), &parent);
}

}  // namespace
}  // namespace engine
