#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/exits/exit_hooks.h"
#include "combat/player/player.h"
#include "core/data/prefab_library.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/game_object.h"
#include "tests/combat/enemy/enemy_fixture.h"
#include "world/exits/elevator_grid_entity.h"
#include "world/exits/enemy_summon_spawner.h"
#include "world/exits/portal.h"
#include "world/stage/room.h"

namespace exit_testing {

// A room the flow can move into; it only notes that it was entered.
struct FakeRoom : IRoomController {
    int activations = 0;
    void ActivateRoom() override { ++activations; }
    void DeactivateRoom() override {}
};

// The built stage as the flow sees it: floors 0..3 and both side rooms.
class FakeStage : public engine::Component, public IStageGenerator {
  public:
    std::map<int, Room> floors;
    std::map<int, FakeRoom> floorRooms;
    std::map<RoomType, Room> secrets;
    std::map<RoomType, FakeRoom> secretRooms;
    int currentStageReads = 0;

    // Both maps of a pair get the same keys, so a floor or side room that has data also has a
    // controller. Floor 2, for example, has a Room at (2, 0) and a FakeRoom under key 2, while
    // index 4 yields null from both getters.
    FakeStage() {
        for (int i = 0; i < 4; ++i) {
            floors.emplace(i, Room({i, 0}, RoomType::CombatNoSecret, 20, i, i));
            // Indexing alone default-constructs the FakeRoom inside the map, where its address
            // stays valid for the pointers handed out later.
            floorRooms[i];
        }
        for (RoomType kind : {RoomType::Blessing, RoomType::Shop}) {
            secrets.emplace(kind, Room({9, 0}, kind, 20, 0, 0));
            secretRooms[kind];
        }
    }

    void Clear() override {}
    IRoomController* GetRoomController(int index) override {
        auto it = floorRooms.find(index);
        return it == floorRooms.end() ? nullptr : &it->second;
    }
    const Room* GetRoom(int index) override {
        auto it = floors.find(index);
        return it == floors.end() ? nullptr : &it->second;
    }
    const Room* GetSecretRoom(RoomType type) override {
        auto it = secrets.find(type);
        return it == secrets.end() ? nullptr : &it->second;
    }
    IRoomController* GetSecretRoomController(RoomType type) override {
        auto it = secretRooms.find(type);
        return it == secretRooms.end() ? nullptr : &it->second;
    }
    const StageData* CurrentStage() const override {
        // The interface makes this getter const, so the count goes through a cast. The stage
        // itself is created as a non-const component, which keeps the write legal.
        ++const_cast<FakeStage*>(this)->currentStageReads;
        return nullptr;
    }
    void BuildStageFromSave(const StageData&) override {}
};

// Wipes that hold their midpoints until the test lets them run.
class HeldTransitions : public engine::Component, public ITransitionCanvasManager {
  public:
    std::vector<std::function<void()>> pending;
    int wipes = 0;

    void TransitionOnly(std::function<void()> midAction, float, TransitionType, bool) override {
        ++wipes;
        // An empty action is queued as well, so `pending` grows by one for each wipe; RunPending
        // skips the empty ones.
        pending.push_back(std::move(midAction));
    }
    void Uncover(TransitionType, bool, std::function<void()> onUncovered) override {
        if (onUncovered) onUncovered();
    }
    void ShowResultWithTransition(std::function<void()>, std::function<void()>,
                                  std::function<void()>) override {}
    void HideResultWithTransition(std::function<void()>, std::function<void()>) override {}
    void RunPending() {
        // The queue is taken out before any action runs. An action that starts another wipe then
        // appends to a fresh `pending` instead of the vector being looped over, and that wipe
        // waits for the next call.
        auto work = std::move(pending);
        pending.clear();
        for (auto& action : work)
            if (action) action();
    }
};

// The enemies' world (pools, save, registry, game flow, a fighting room of its own) with a
// built stage beside it, the exits' character hooks installed and the shipped controllers
// of the elevator and the summoning circle.
class ExitTest : public enemy_testing::EnemyTest {
  protected:
    // `stage` is a member initialised before this body runs, so it already exists when it is
    // provided. The blocker template is added under the same name that PlaceElevator writes into
    // blockerPrefab.
    ExitTest() {
        InstallExitCharacterHooks();
        GameServices::Current().Provide<IStageGenerator>(stage, stage);
        PrefabLibrary::Current().Add(
            engine::ObjectTemplate("ElevatorBlocker", [](engine::GameObject& root) {
                root.AddComponent<ElevatorGridEntity>().breakType = BreakType::UnBreakable;
            }));
    }

    static std::shared_ptr<const engine::AnimatorController> ShippedController(
        const std::string& name) {
        // A missing or malformed file fails the test with the loader's message and yields null
        // instead of reading a value that is not there.
        auto loaded = engine::LoadAnimatorControllerFile(std::string(TESSERA_DATA_DIR) +
                                                         "/world/animators/" + name + ".json");
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
        if (!loaded) return nullptr;
        return std::make_shared<const engine::AnimatorController>(std::move(loaded).value());
    }

    // An elevator as its template builds it, placed on (x, y) (locked, as placed).
    ElevatorPortal& PlaceElevator(int x, int y, PortalType type = PortalType::ToNextFloor) {
        // The portal type and the blocker's name are set while the object is being built, so they
        // are in place before Initialize puts the elevator on its cell. `type` is captured by
        // value, `this` for the loaded controller.
        engine::ObjectTemplate recipe("Elevator", [this, type](engine::GameObject& root) {
            auto& elevator = root.AddComponent<ElevatorPortal>();
            elevator.portalType = type;
            elevator.blockerPrefab = "ElevatorBlocker";
            root.AddComponent<engine::SpriteRenderer>("Elevator");
            root.AddComponent<engine::Animator>(elevatorController);
        });
        engine::GameObject& object = runtime.Instantiate(recipe, At(x, y)->vector3Pos());
        auto& elevator = *object.GetComponent<ElevatorPortal>();
        EXPECT_TRUE(elevator.Initialize(At(x, y)));
        return elevator;
    }

    Player& SpawnPlayerAt(int x, int y) {
        return Spawn<Player>(x, y, character_testing::TestData(), Faction::Player);
    }

    ProgressSave& Progress() { return *save->Progress(); }

    // The base fixture's `runtime` is constructed before this class's members, so it can be used
    // here. The reference refers to a component that belongs to the runtime's object.
    FakeStage& stage = runtime.CreateGameObject("Stage").AddComponent<FakeStage>();
    std::shared_ptr<const engine::AnimatorController> elevatorController =
        ShippedController("Elevator");
    std::shared_ptr<const engine::AnimatorController> circleController =
        ShippedController("SummonCircle");
};

}  // namespace exit_testing
