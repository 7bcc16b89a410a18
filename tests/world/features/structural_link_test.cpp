/*
 * Checks how a feature reacts when the neighbours it is linked to break. A centre pot with the
 * reaction under test stands among three passive ones, and links are registered once all four are
 * in place. Breaking neighbours one at a time then shows whether the centre falls with the first,
 * with the last or not at all. The final test separates a real break from a room being torn down,
 * which must trigger no reaction.
 */
#include "world/features/structural_link.h"

#include <gtest/gtest.h>

#include "tests/world/features/feature_test_fixture.h"

namespace {

// A feature at (5, 5) with a link of the reaction under test and three linked neighbours
// (above, left, right) whose links do not react.
class StructuralLinkTest : public world_testing::FeatureTest {
  protected:
    void Build(StructuralLink::ReactionType reaction) {
        centre = &Linked(5, 5, reaction);
        for (engine::Int2 p : {engine::Int2(5, 6), engine::Int2(4, 5), engine::Int2(6, 5)})
            neighbours.push_back(&Linked(p.x, p.y, StructuralLink::ReactionType::None));
        // A second pass, because links are found between features already standing; registering
        // while placing would leave the centre looking for neighbours that don't exist yet.
        for (StructuralLink* link :
             controller.gameObject().GetComponentsInChildren<StructuralLink>())
            link->FindAndRegisterLinks();
    }
    Pot& Linked(int x, int y, StructuralLink::ReactionType reaction) {
        // The link is added inside setUp, while the pot is still inactive, so its reaction is set
        // before it wakes.
        Pot& pot = Feature<Pot>(x, y, "Pot", [reaction](Pot& p) {
            p.gameObject().AddComponent<StructuralLink>().reactionType = reaction;
        });
        return pot;
    }

    Pot* centre = nullptr;
    std::vector<Pot*> neighbours;
};

// The centre starts with 3 links and each broken neighbour removes one: it stands at 2 and at 1
// and breaks at 0, leaving its cell empty.
TEST_F(StructuralLinkTest, BreakOnLastLinkBreaksWithTheLastOfItsThreeNeighbours) {
    Build(StructuralLink::ReactionType::BreakOnLastLink);
    engine::Ref<Pot> alive(centre);
    EXPECT_EQ(centre->GetComponent<StructuralLink>()->linkCount(), 3u);
    neighbours[0]->TakeDamage(Hit());
    EXPECT_TRUE(alive);
    neighbours[1]->TakeDamage(Hit());
    EXPECT_TRUE(alive);
    neighbours[2]->TakeDamage(Hit());
    EXPECT_FALSE(alive);
    EXPECT_EQ(At(5, 5)->gridEntity(), nullptr);
}

TEST_F(StructuralLinkTest, ChainReactionBreaksWithTheFirstAndNoneNever) {
    for (auto reaction :
         {StructuralLink::ReactionType::ChainReaction, StructuralLink::ReactionType::None}) {
        SCOPED_TRACE(EnumName(reaction));
        BuildOpen(12, 12);
        neighbours.clear();
        Build(reaction);
        engine::Ref<Pot> alive(centre);
        // Breaks the left neighbour, at (4, 5). The upper one at (5, 6) and the right one at (6,
        // 5) must stand whether or not the centre falls.
        neighbours[1]->TakeDamage(Hit());
        EXPECT_EQ(static_cast<bool>(alive), reaction == StructuralLink::ReactionType::None);
        // The chain does not come back to the neighbours still standing.
        EXPECT_NE(At(5, 6)->gridEntity(), nullptr);
        EXPECT_NE(At(6, 5)->gridEntity(), nullptr);
        for (Pot* pot : neighbours)
            if (engine::Ref<Pot>(pot)) engine::Destroy(&pot->gameObject());
        if (alive) engine::Destroy(&centre->gameObject());
    }
}

TEST_F(StructuralLinkTest, ARoomTornDownSetsOffNoLink) {
    Build(StructuralLink::ReactionType::ChainReaction);
    engine::Ref<Pot> alive(centre);
    // Gives pots something to drop; without this table the zero drop count below would hold even
    // if the centre did break.
    CoinTable(LootTableID::Destructible_Pot_Common, 1);
    // The stage builder's teardown: the room's cells are let go and its objects destroyed.
    controller.CleanupGridRefs();
    // Destroyed directly, not damaged, and after the grid references are let go. The centre must
    // survive, although with this reaction a single broken neighbour would bring it down.
    for (Pot* pot : neighbours)
        engine::Destroy(&pot->gameObject());
    EXPECT_TRUE(alive);
    EXPECT_EQ(controller.spawnedItemCount(), 0u) << "no break, no drop";
    EXPECT_TRUE(sounds.played.empty());
}

}  // namespace
