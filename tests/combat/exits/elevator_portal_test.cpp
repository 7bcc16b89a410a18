/*
 * Drives elevators, and the plain portal under them, through opening, closing, riding and the move
 * to another floor or room. Opening shows at once, but the cell stays locked behind a blocker
 * until the unlock delay has passed. An entry by the player then pauses play, fades the rider and,
 * when the ride time is over, activates the portal. Both the elevator's own state and the shared
 * game state are checked, because a ride that ends in any way, including an error or a teardown,
 * has to resume play. Tests that call OnCharacterEnter directly skip the walk onto the cell.
 */
#include <stdexcept>

#include "engine/util/random.h"
#include "tests/combat/exits/exit_fixture.h"

namespace {

using exit_testing::ExitTest;

constexpr double kUnlock = static_cast<double>(ElevatorPortal::kUnlockSeconds);
constexpr double kRide = static_cast<double>(ElevatorPortal::kRideSeconds);
constexpr double kFade = static_cast<double>(ElevatorPortal::kRiderFadeSeconds);
using exit_testing::HeldTransitions;

class ElevatorTest : public ExitTest {
  protected:
    ElevatorTest() { BuildMap({".....", ".....", "....."}); }

    // An elevator on (3, 1) opened at the start of the test, the player beside it on (2, 1).
    ElevatorPortal& OpenElevatorBesidePlayer(PortalType type = PortalType::ToNextFloor) {
        // Nothing here advances the clock, so the unlock delay counts from time zero and tests can
        // give absolute times such as 0.4 to RunUntil.
        ElevatorPortal& elevator = PlaceElevator(3, 1, type);
        player = &SpawnPlayerAt(2, 1);
        elevator.Open();
        return elevator;
    }
    // Two frames beyond the delay make sure that a frame has run after the unlock is due.
    void WaitUnlocked() { RunUntil(Now() + kUnlock + 2 * character_testing::kFrame); }
    bool Animated(const ElevatorPortal& elevator, const char* name) {
        return elevator.animator()->GetBool(name);
    }

    Player* player = nullptr;
};

TEST_F(ElevatorTest, APlacedElevatorLocksItsCellWithItsBlocker) {
    ElevatorPortal& elevator = PlaceElevator(3, 1);

    EXPECT_TRUE(elevator.IsLocked());
    ASSERT_NE(elevator.blocker(), nullptr);
    // The blocker, not the elevator, is the cell's grid entity. That is what takes the tap and
    // what disappears on unlock.
    EXPECT_EQ(At(3, 1)->gridEntity(), elevator.blocker());
    EXPECT_EQ(elevator.blocker()->owner(), &elevator);
    EXPECT_EQ(elevator.blocker()->featureBreakType(), BreakType::UnBreakable);
    EXPECT_TRUE(elevator.BlocksMovement(MovementType::Ground));
    EXPECT_FALSE(Animated(elevator, ElevatorPortal::HashOpen));
}

TEST_F(ElevatorTest, ItsUpperAndLockSpritesDrawBehindAndInFrontAndItsBlockerSitsUnderItsParent) {
    // The sprite and parent fields hold names of child objects, so the children created below must
    // carry exactly these names for the elevator to find them.
    engine::ObjectTemplate recipe("Elevator", [this](engine::GameObject& root) {
        auto& e = root.AddComponent<ElevatorPortal>();
        e.blockerPrefab = "ElevatorBlocker";
        e.upperSpriteObject = "Upper";
        e.lockSpriteObject = "Lock";
        e.blockerParent = "Blockers";
        root.AddComponent<engine::SpriteRenderer>("Elevator");
        runtime.CreateGameObject("Upper", &root).AddComponent<engine::SpriteRenderer>("Up");
        runtime.CreateGameObject("Lock", &root).AddComponent<engine::SpriteRenderer>("Lock");
        runtime.CreateGameObject("Blockers", &root);
    });
    auto& elevator =
        *runtime.Instantiate(recipe, At(3, 2)->vector3Pos()).GetComponent<ElevatorPortal>();
    ASSERT_NE(elevator.upperSprite(), nullptr);
    EXPECT_FALSE(elevator.upperSprite()->enabled()) << "hidden when created";

    ASSERT_TRUE(elevator.Initialize(At(3, 2)));

    const int own = elevator.thisRenderer()->sortingOrder();
    // A row further up draws further behind by 10, so row 2 takes 20 off the base. The upper and
    // lock sprites sit one step to either side of that value.
    EXPECT_EQ(own, 10000 - int(SortingOrder::UnderFeature) - 10 * 2);
    EXPECT_EQ(elevator.upperSprite()->sortingOrder(), own - 1);
    EXPECT_EQ(elevator.lockSprite()->sortingOrder(), own + 1);
    ASSERT_NE(elevator.blocker(), nullptr);
    EXPECT_EQ(elevator.blocker()->transform().parent()->gameObject().name(), "Blockers");
}

TEST_F(ElevatorTest, WithoutABlockerTemplateItStillKeepsMoversOff) {
    engine::ObjectTemplate recipe(
        "Bare", [](engine::GameObject& root) { root.AddComponent<ElevatorPortal>(); });
    auto& elevator =
        *runtime.Instantiate(recipe, At(3, 1)->vector3Pos()).GetComponent<ElevatorPortal>();
    ASSERT_TRUE(elevator.Initialize(At(3, 1)));
    player = &SpawnPlayerAt(2, 1);

    EXPECT_TRUE(elevator.IsLocked());
    EXPECT_EQ(elevator.blocker(), nullptr);
    EXPECT_FALSE(At(3, 1)->HasMainObject());
    // The cell has no main object, so the refusal comes from the locked elevator itself and does
    // not depend on a blocker.
    EXPECT_FALSE(At(3, 1)->IsPassable(MovementType::Ground, player));
    // Pushed onto it all the same, the player is not taken.
    player->PerformMoveAction(At(3, 1));
    RunUntil(Now() + 2);
    EXPECT_FALSE(elevator.isProcessingEnter());
    EXPECT_EQ(Progress().currentFloorInStage, 0);
}

TEST_F(ElevatorTest, OpeningShowsItOpenAtOnceButLetsThePlayerInOnlyAfterTheDelay) {
    ElevatorPortal& elevator = OpenElevatorBesidePlayer();
    EXPECT_TRUE(Animated(elevator, ElevatorPortal::HashOpen));

    // Still inside the unlock delay: the animator already shows the elevator open while the lock
    // and the blocker remain.
    RunUntil(0.4);
    EXPECT_TRUE(elevator.IsLocked());
    EXPECT_NE(elevator.blocker(), nullptr);
    // Told directly that the player entered, it still refuses.
    elevator.OnCharacterEnter(player);
    EXPECT_FALSE(elevator.isProcessingEnter());
    EXPECT_FALSE(game.onGameStop);

    WaitUnlocked();
    EXPECT_FALSE(elevator.IsLocked());
    EXPECT_EQ(elevator.blocker(), nullptr);
    EXPECT_FALSE(At(3, 1)->HasMainObject());
    EXPECT_FALSE(elevator.BlocksMovement(MovementType::Ground));
}

TEST_F(ElevatorTest, ACloseSoonAfterAnOpenKeepsItLockedWithItsBlocker) {
    ElevatorPortal& elevator = OpenElevatorBesidePlayer();
    ElevatorGridEntity* blocker = elevator.blocker();
    RunUntil(0.2);

    // The close comes inside the unlock delay, which the preceding test shows still running at
    // 0.4. It has to cancel the pending unlock, or the elevator would open later with nobody
    // asking for it.
    elevator.Close();
    RunUntil(1.5);

    EXPECT_TRUE(elevator.IsLocked());
    // The same pointer as before means that the blocker was kept, not removed and created again.
    EXPECT_EQ(elevator.blocker(), blocker);
    EXPECT_FALSE(Animated(elevator, ElevatorPortal::HashOpen));
    player->PerformMoveAction(At(3, 1));
    RunUntil(Now() + 1);
    EXPECT_EQ(player->thisGrid(), At(2, 1));
    EXPECT_FALSE(elevator.isProcessingEnter());
}

TEST_F(ElevatorTest, ClosingAnOpenedElevatorBringsANewBlocker) {
    ElevatorPortal& elevator = OpenElevatorBesidePlayer();
    WaitUnlocked();

    // Unlocking has already removed the first blocker, so closing must create another one and put
    // it back on the cell.
    elevator.Close();

    EXPECT_TRUE(elevator.IsLocked());
    ASSERT_NE(elevator.blocker(), nullptr);
    EXPECT_EQ(At(3, 1)->gridEntity(), elevator.blocker());
}

TEST_F(ElevatorTest, ATapOnTheBlockerOpensTheElevatorAsOpenDoes) {
    ElevatorPortal& elevator = PlaceElevator(3, 1);
    player = &SpawnPlayerAt(2, 1);

    elevator.blocker()->Interact(*player);
    // A tap starts the same delayed opening as Open, so the elevator is still locked right after
    // it.
    EXPECT_TRUE(elevator.IsLocked());
    WaitUnlocked();

    EXPECT_FALSE(elevator.IsLocked());
    EXPECT_EQ(elevator.blocker(), nullptr);
}

TEST_F(ElevatorTest, ThePlayerRidesPausedFadingThenTheFloorChanges) {
    ElevatorPortal& elevator = OpenElevatorBesidePlayer();
    WaitUnlocked();

    ASSERT_TRUE(player->PerformMoveAction(At(3, 1)));
    // The walk takes some time, so the moment the ride begins is measured and the later checks are
    // counted from it.
    const double entered = RunUntilTrue([&] { return elevator.isProcessingEnter(); });
    ASSERT_GT(entered, 0);
    EXPECT_TRUE(game.onGameStop);
    EXPECT_TRUE(Animated(elevator, ElevatorPortal::HashUp));
    EXPECT_FALSE(Animated(elevator, ElevatorPortal::HashOpen));
    // The open animation is off during the ride, but the cell has not been locked again.
    EXPECT_FALSE(elevator.BlocksMovement(MovementType::Ground));

    // The fade is shorter than the ride: the rider is already invisible while the floor number has
    // not yet changed.
    RunUntil(entered + kFade + 0.05);
    EXPECT_NEAR(Renderer(*player).color().a, 0, 1e-3);
    EXPECT_EQ(Progress().currentFloorInStage, 0);

    RunUntil(entered + kRide + 0.05);
    EXPECT_EQ(Progress().currentFloorInStage, 1);
    EXPECT_EQ(game.CurrentRoom(), stage.GetRoomController(1));
    EXPECT_FALSE(elevator.isProcessingEnter());
    EXPECT_FALSE(game.onGameStop);
    EXPECT_FALSE(Animated(elevator, ElevatorPortal::HashUp));
}

// Entries into an open elevator that must not start a ride: none pauses play or moves.
TEST_F(ElevatorTest, OnlyAPlayerStartsARide) {
    ElevatorPortal& elevator = OpenElevatorBesidePlayer();
    AddKind(EnemyType::Ghoul);
    Enemy* ghoul = Take(EnemyType::Ghoul, 4, 1);
    ASSERT_NE(ghoul, nullptr);
    WaitUnlocked();

    // Both values are cast to the base pointer because a braced list in a range for needs a single
    // element type.
    for (Character* who : {static_cast<Character*>(ghoul), static_cast<Character*>(nullptr)}) {
        SCOPED_TRACE(who ? "an enemy" : "no one");
        elevator.OnCharacterEnter(who);
        // Waiting out a full ride would expose a ride that had started without showing it at once.
        RunUntil(Now() + kRide + 0.1);
        EXPECT_FALSE(elevator.isProcessingEnter());
        EXPECT_FALSE(game.onGameStop);
        EXPECT_EQ(Progress().currentFloorInStage, 0);
    }
}

TEST_F(ElevatorTest, ASecondEntryDuringTheRideIsIgnored) {
    auto& wipes = runtime.CreateGameObject("wipes").AddComponent<HeldTransitions>();
    // Replaces the transition service with one that counts wipes and holds their work until
    // RunPending, so the floor change happens when the test asks for it.
    GameServices::Current().Provide<ITransitionCanvasManager>(wipes, wipes);
    ElevatorPortal& elevator = OpenElevatorBesidePlayer();
    WaitUnlocked();

    elevator.OnCharacterEnter(player);
    RunUntil(Now() + 0.5);
    elevator.OnCharacterEnter(player);
    RunUntil(Now() + 2.5);

    // The second entry came half a second into the ride. One wipe shows that it neither queued
    // another ride nor restarted the first.
    EXPECT_EQ(wipes.wipes, 1);
    wipes.RunPending();
    EXPECT_EQ(Progress().currentFloorInStage, 1);
    EXPECT_FALSE(game.onGameStop);
}

TEST_F(ElevatorTest, TwoExitsTakenInOneWipeMoveOneFloor) {
    auto& wipes = runtime.CreateGameObject("wipes").AddComponent<HeldTransitions>();
    GameServices::Current().Provide<ITransitionCanvasManager>(wipes, wipes);
    ElevatorPortal& first = OpenElevatorBesidePlayer();
    ElevatorPortal& second = PlaceElevator(1, 1);
    second.Open();
    // Both elevators were opened at the same clock time, so one wait unlocks both.
    WaitUnlocked();

    first.OnCharacterEnter(player);
    // The first ride is over but its floor change is still held in the wipe, so the second exit is
    // taken while a transition is pending. It must add no wipe of its own, or the floor would end
    // at 2.
    RunUntil(Now() + kRide + 0.05);
    second.OnCharacterEnter(player);
    RunUntil(Now() + kRide + 0.05);
    wipes.RunPending();

    EXPECT_EQ(wipes.wipes, 1);
    EXPECT_EQ(Progress().currentFloorInStage, 1);
    EXPECT_EQ(game.CurrentRoom(), stage.GetRoomController(1));
    EXPECT_FALSE(game.onGameStop);
    EXPECT_FALSE(game.onTransition);
}

TEST_F(ElevatorTest, AnUnknownExitKindEndsTheRideWithAnErrorAndPlayGoesOn) {
    // The value 9 matches no exit kind, so the failure appears when the ride ends and the portal
    // is activated.
    ElevatorPortal& elevator = OpenElevatorBesidePlayer(static_cast<PortalType>(9));
    WaitUnlocked();

    elevator.OnCharacterEnter(player);
    RunUntil(Now() + kRide + 0.05);

    EXPECT_FALSE(elevator.isProcessingEnter());
    EXPECT_FALSE(game.onGameStop);
    EXPECT_TRUE(log.ContainsSubstring("portalType 9 is not a PortalType"));
    // Called directly, the activation throws. During the ride the same failure ends up in the log
    // instead, and play resumes.
    EXPECT_THROW(elevator.ActivatePortal(), std::out_of_range);
}

TEST_F(ElevatorTest, TearingTheElevatorDownMidRideResumesPlayAndTakesItsBlocker) {
    ElevatorPortal& elevator = OpenElevatorBesidePlayer();
    WaitUnlocked();
    elevator.OnCharacterEnter(player);
    // The pause is set inside the call to OnCharacterEnter, with no frame needed in between.
    ASSERT_TRUE(game.onGameStop);

    // Deactivating the object stops the ride, so the code that would normally resume play at its
    // end does not run. The teardown has to resume it, and the floor must not change afterwards.
    elevator.gameObject().SetActive(false);

    EXPECT_FALSE(elevator.isProcessingEnter());
    EXPECT_FALSE(game.onGameStop);
    RunUntil(Now() + 2);
    EXPECT_EQ(Progress().currentFloorInStage, 0);
}

// Where each kind of exit leads, taken by the player.
TEST_F(ElevatorTest, EachExitKindLeadsToItsMove) {
    struct Case {
        PortalType type;
        float draw;
        const char* expected;
    };
    // The draw matters for the side room exit, where the border is 0.5: 0.49 leads to the blessing
    // room and 0.5 already to the shop. The cases use a plain portal, which acts within
    // OnCharacterEnter without a ride.
    const Case cases[] = {
        {PortalType::ToNextFloor, 0, "floor 1"},
        {PortalType::ToSpecificFloor, 0.49f, "blessing"},
        {PortalType::ToSpecificFloor, 0.5f, "shop"},
        {PortalType::ToNextStage, 0, "stage clear"},
        {PortalType::ToChapterSelect, 0, "nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The cases share one game and one stage, so everything an earlier exit changed is put
        // back first.
        game.SetCurrentRoom(&room);
        game.onTransition = false;
        Progress().currentFloorInStage = 0;
        stage.currentStageReads = 0;
        auto draws = engine::ScriptedRandomSource::FromValues({c.draw});
        // SetSource hands back the source it replaces. That one must be restored before the
        // scripted source goes out of scope at the end of the iteration.
        engine::RandomSource* before = engine::Random::SetSource(&draws);
        auto& portal = runtime.CreateGameObject("exit").AddComponent<Portal>();
        portal.portalType = c.type;
        player = player ? player : &SpawnPlayerAt(2, 1);

        portal.OnCharacterEnter(player);
        engine::Random::SetSource(before);

        const std::string where = c.expected;
        // Null marks the two outcomes without a target room. Stage clear is recognised by the
        // current stage having been read, and nowhere by the room staying the same with no
        // transition begun.
        IRoomController* expectedRoom =
            where == "floor 1"    ? stage.GetRoomController(1)
            : where == "blessing" ? stage.GetSecretRoomController(RoomType::Blessing)
            : where == "shop"     ? stage.GetSecretRoomController(RoomType::Shop)
                                  : nullptr;
        if (expectedRoom) {
            EXPECT_EQ(game.CurrentRoom(), expectedRoom);
        }
        if (where == "stage clear") {
            EXPECT_GT(stage.currentStageReads, 0);
        }
        if (where == "nowhere") {
            EXPECT_EQ(game.CurrentRoom(), &room);
            EXPECT_FALSE(game.onTransition);
        }
        engine::Destroy(&portal.gameObject());
    }
}

TEST_F(ElevatorTest, ASideRoomExitKeepsItsKindWhenTheRoomIsBuilt) {
    auto& portal = runtime.CreateGameObject("exit").AddComponent<Portal>();
    portal.portalType = PortalType::ToSpecificFloor;
    // A side room exit set beforehand wins over the kind passed in, while a next floor exit is
    // overwritten by it.
    portal.PortalInitialize(PortalType::ToNextStage);
    EXPECT_EQ(portal.portalType, PortalType::ToSpecificFloor);

    portal.portalType = PortalType::ToNextFloor;
    portal.PortalInitialize(PortalType::ToNextStage);
    EXPECT_EQ(portal.portalType, PortalType::ToNextStage);
}

}  // namespace
