/*
 * Checks the stage map's row of nodes and the library that gives them their sprites. BuildRow()
 * takes the stages and the current index and sets up a fixed pool of nodes, showing one per stage;
 * each node gets its base sprite and icon from StageVisualLibrary by stage type and number. The
 * last test loads the library from files, a shipped one and a broken one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "presentation/transitions/stage_map_ui.h"
#include "presentation/transitions/stage_visual_library.h"
#include "tests/presentation/transition_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using presentation_testing::ScreenTest;

// Stages numbered from 1, all combat but the last, which is the boss; a count of 0 gives an empty
// list and a count of 1 a boss alone.
std::vector<StageData> Stages(int count) {
    std::vector<StageData> stages;
    for (int i = 0; i < count; ++i)
        stages.push_back(
            StageData{i + 1, i == count - 1 ? StageType::Boss : StageType::Combat, {}});
    return stages;
}

class StageMapTest : public ScreenTest {
  protected:
    StageMapUI& Build() {
        auto library = std::make_shared<StageVisualLibrary>();
        library->normalVariants = {"n0", "n1", "n2"};
        library->specialVariants = {"s0"};
        library->typeRules = {
            {StageType::Boss, StageVisualLibrary::StageSpriteGroup::Special, "boss_icon"}};
        // Called by hand, after the variants and rules are filled in, as a library made with
        // make_shared is not a component that the runtime enables.
        library->OnEnable();
        engine::GameObject& panel = Rect("StageMapPanel", nullptr);
        panel.SetActive(false);
        auto& map = panel.AddComponent<StageMapUI>();
        // No file is named, and the library above is given instead, so the expected sprites do not
        // depend on shipped data. Both are set while the panel is off.
        map.visualsFile.clear();
        map.visualLibrary = library;
        panel.SetActive(true);
        return map;
    }
    std::vector<int> Shown(const StageMapUI& map) const {
        std::vector<int> shown;
        for (const auto& node : map.uiRows[0].nodes)
            if (node->gameObject().activeSelf()) shown.push_back(node->LinearIndex());
        return shown;
    }
    // Hidden nodes are skipped, because the pool is reused and a hidden one may still carry marks
    // from an earlier row. -1 means that no shown node is current.
    int Current(const StageMapUI& map) const {
        for (const auto& node : map.uiRows[0].nodes)
            if (node->gameObject().activeSelf() && node->isCurrent()) return node->LinearIndex();
        return -1;
    }
};

TEST_F(StageMapTest, TheRowShowsOneNodePerStageWithTheClampedCurrentOneMarked) {
    StageMapUI& map = Build();
    ASSERT_EQ(map.uiRows.size(), 1u);
    ASSERT_EQ(map.uiRows[0].nodes.size(), 12u);
    struct Case {
        int stages, current, expectedCurrent;
    };
    // The index is clamped to the row: with 10 stages -1 becomes 0 and 15 becomes 9. With 0 stages
    // there is nothing to clamp to, so no node is current. One map takes all the cases in turn, so
    // the last also checks that the ten nodes shown before are hidden again.
    for (Case c : {Case{10, -1, 0}, Case{10, 15, 9}, Case{10, 4, 4}, Case{0, 3, -1}}) {
        SCOPED_TRACE(std::to_string(c.stages) + " stages, index " + std::to_string(c.current));
        std::vector<StageData> stages = Stages(c.stages);
        map.BuildRow(stages, c.current);
        EXPECT_EQ(Shown(map).size(), size_t(c.stages));
        EXPECT_EQ(Current(map), c.expectedCurrent);
        for (const auto& node : map.uiRows[0].nodes) {
            if (!node->gameObject().activeSelf()) continue;
            EXPECT_FALSE(node->button()->interactable) << "no node takes clicks";
            EXPECT_EQ(node->outline(),
                      node->isCurrent() ? node->outlineCurrent : node->outlineLocked);
            EXPECT_EQ(node->baseImage()->color(),
                      node->isCurrent() ? node->tintNormal : node->tintLocked);
        }
    }
}

TEST_F(StageMapTest, NodesTakeTheirVariantByStageNumberAndTheirKindsIcons) {
    StageMapUI& map = Build();
    std::vector<StageData> stages = Stages(8);  // numbers 1..8, the last a boss
    map.BuildRow(stages, 0);
    const auto& nodes = map.uiRows[0].nodes;
    EXPECT_EQ(nodes[6]->baseImage()->sprite(), "n1") << "stage 7 of 3 variants: 7 mod 3";
    EXPECT_EQ(nodes[7]->baseImage()->sprite(), "s0") << "the boss's rule picks the special group";
    EXPECT_FALSE(nodes[1]->contentsIcon->gameObject().activeSelf()) << "no rule: no icon";
    EXPECT_TRUE(nodes[7]->contentsIcon->gameObject().activeSelf());
    EXPECT_EQ(nodes[7]->contentsIcon->sprite(), "boss_icon");
    // Stops the test here if there is no material, since the colour check below reads through the
    // pointer.
    ASSERT_NE(nodes[0]->baseImage()->material(), nullptr);
    EXPECT_NE(nodes[0]->baseImage()->material(), nodes[1]->baseImage()->material())
        << "each node outlines its own material";
    EXPECT_EQ(nodes[0]->baseImage()->material()->properties.GetColor("_LightingColor"),
              nodes[0]->outlineCurrent);

    // The map holds the library as const, but Build() made the object itself non-const, so
    // changing it through the cast is allowed.
    StageVisualLibrary& library = const_cast<StageVisualLibrary&>(*map.visualLibrary);
    EXPECT_EQ(library.GetContentIcon(StageType::Combat, true, "portrait"), "portrait");
    // The sign is dropped before the remainder: 7 mod 3 is 1, so -7 gives n1 and not an index
    // below zero.
    EXPECT_EQ(library.GetStageSprite(StageType::Combat, -7), "n1");
    library.normalVariants.clear();
    // With no variants the answer is an empty name; a remainder by a count of 0 must not be taken.
    EXPECT_EQ(library.GetStageSprite(StageType::Combat, 4), "");
}

TEST_F(StageMapTest, TheShippedVisualsLoadAndABadFileNamesItsField) {
    auto shipped = StageVisualLibrary::Load(TESSERA_DATA_DIR, StageVisualLibrary::kContentFile);
    ASSERT_TRUE(shipped.ok()) << shipped.error().message;
    EXPECT_FALSE(shipped.value().normalVariants.empty());

    engine::testing::TempFolder folder;
    // Valid JSON with a stage type that does not exist, so the load fails on the value and not on
    // the syntax; the message has to name both the file and the field.
    engine::testing::WriteFileBytes(folder / "visuals.json",
                                    R"({ "typeRules": [ { "type": "Dragon" } ] })");
    auto bad = StageVisualLibrary::Load(folder.Path(), "visuals.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("visuals.json"), std::string::npos);
    EXPECT_NE(bad.error().message.find("typeRules"), std::string::npos) << bad.error().message;
}

}  // namespace
