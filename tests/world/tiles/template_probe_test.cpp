/*
 * Checks that TemplateProbe answers component questions about a template from a sample object of
 * that template, by comparing each answer with a direct GetComponent on the sample's root.
 */
#include "world/tiles/template_probe.h"

#include <gtest/gtest.h>

#include "tests/world/tiles/tile_test_fixture.h"

using namespace world_testing;

namespace {

using ProbeTest = TileTest;

// The remembered answers are the sample's own components, kind by kind and template by
// template, in any order of questions, and a kind a sample lacks stays null.
TEST_F(ProbeTest, AnswersEachKindOfEachTemplateFromItsOwnSample) {
    const engine::ObjectTemplate* pot = WithComponents("APot", R"({"type": "Pot"})");
    const engine::ObjectTemplate* chest = WithComponents("AChest", R"({"type": "Chest"})");
    const engine::ObjectTemplate* floor = WithComponents("AFloor", R"({"type": "Floor"})");
    TemplateProbe& probe = TemplateProbe::Current();
    // The second round repeats every question, so an answer remembered under the wrong kind or
    // template would show; floor also comes twice running, and pot returns after the others.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const engine::ObjectTemplate* kind : {pot, chest, floor, floor, pot}) {
            const engine::GameObject* root = probe.RootOf(kind);
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(probe.RootComponent<Pot>(kind), root->GetComponent<Pot>());
            EXPECT_EQ(probe.RootComponent<Chest>(kind), root->GetComponent<Chest>());
            EXPECT_EQ(probe.RootComponent<GridTile>(kind), root->GetComponent<GridTile>());
            EXPECT_EQ(probe.RootComponent<GridFeature>(kind), root->GetComponent<GridFeature>());
        }
    }
    // Null on both sides passes the comparisons above, so these lines pin down which answers must
    // be there and which must be null.
    EXPECT_NE(probe.RootComponent<Pot>(pot), nullptr);
    EXPECT_EQ(probe.RootComponent<Pot>(chest), nullptr);
    EXPECT_NE(probe.RootComponent<GridTile>(floor), nullptr);
    EXPECT_EQ(probe.RootComponent<GridTile>(pot), nullptr);
    // A null template is a valid question and gives null.
    EXPECT_EQ(probe.RootOf(nullptr), nullptr);
    EXPECT_EQ(probe.RootComponent<Pot>(nullptr), nullptr);
}

}  // namespace
