/*
 * Builds a small transition canvas in code and drives it one frame at a time, checking wipes, the
 * result panel, scene changes and the floor title. A test calls Build first, which wakes the
 * manager and sets the two title texts, then makes a request and runs a counted number of frames.
 * Those counts rest on the 1/64 s step: a one-second wipe ends in its 65th frame. Callbacks write
 * to locals of the test, so what ran, and in what order, can be compared afterwards.
 */
#include "presentation/transitions/transition_canvas_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/localization/localization.h"
#include "presentation/transitions/result_ui.h"
#include "tests/presentation/transition_test_support.h"
#include "world/stage/room.h"

namespace {

using presentation_testing::ScreenTest;

class TransitionTest : public ScreenTest {
  protected:
    // The canvas as the game scene builds it: both wipes, the result panel with its button
    // and the title's text group. Built inactive so it wakes with everything in place.
    TransitionCanvasManager& Build(bool withCircle = true) {
        engine::GameObject& root = Rect("TransitionCanvas", nullptr);
        root.SetActive(false);
        root.AddComponent<engine::ui::OverlayCanvas>();
        Wipe("ScrollWipe", &root, engine::ui::kScrollWipeShader);
        if (withCircle) Wipe("CircleWipe", &root, engine::ui::kCircleWipeShader);
        engine::GameObject& result = Rect("ResultPanel", &root);
        result.AddComponent<engine::ui::CanvasGroup>();
        result.AddComponent<ResultUI>();
        MakeButton("ConfirmButton", &result);
        engine::GameObject& texts = Rect("TextGroup", &root);
        texts.AddComponent<engine::ui::CanvasGroup>();
        region = &Rect("First", &texts).AddComponent<engine::ui::Text>();
        floor = &Rect("Second", &texts).AddComponent<engine::ui::Text>();
        auto& manager = root.AddComponent<TransitionCanvasManager>();
        // Each path has to match the name of a child made above. The 0 and 1 are the _Offset
        // values of an open and a fully covered screen, which the wipe tests compare against
        // exactly.
        manager.effectPaths = {{TransitionType::Scroll, "ScrollWipe", 0, 1}};
        // Without the circle, both the object and its entry are left out, so the manager has no
        // effect of that kind at all.
        if (withCircle) manager.effectPaths.push_back({TransitionType::Circle, "CircleWipe", 0, 1});
        manager.resultPanelPath = "ResultPanel";
        root.SetActive(true);
        return manager;
    }
    // Reads the wipe's progress from its material. A kind with no entry gives -1, outside the 0 to
    // 1 range, so an equality check against either end fails. The entry's image and material must
    // be set, as both are dereferenced.
    static float Offset(const TransitionCanvasManager& m, TransitionType type) {
        for (const auto& effect : m.transitionEffects)
            if (effect.type == type)
                return effect.image->material()->properties.GetFloat("_Offset");
        return -1;
    }
    // False means either that the wipe's object is inactive or that the kind has no entry.
    static bool Shown(const TransitionCanvasManager& m, TransitionType type) {
        for (const auto& effect : m.transitionEffects)
            if (effect.type == type) return effect.image->gameObject().activeSelf();
        return false;
    }

    // The two title texts, null until Build runs. The objects belong to the runtime, and a second
    // Build points both at the newer canvas.
    engine::ui::Text* region = nullptr;
    engine::ui::Text* floor = nullptr;
};

TEST_F(TransitionTest, AWipeStepsOncePerFrameAndEndsExactlyOnItsValue) {
    TransitionCanvasManager& m = Build();
    EXPECT_FALSE(Shown(m, TransitionType::Scroll)) << "the wipes wait hidden";
    std::vector<float> seen;
    bool covered = false;
    m.Cover(TransitionType::Scroll, false, [&] { covered = true; });
    // The cap of 70 is just above the expected 65, so a wipe that never ends fails the assertion
    // below instead of looping forever.
    for (int i = 0; i < 70 && !covered; ++i) {
        runtime.RunFrame();
        seen.push_back(Offset(m, TransitionType::Scroll));
    }
    ASSERT_TRUE(covered);
    // 1 s at the 1/64 s step: 64 steps, then the frame that ends the wipe.
    ASSERT_EQ(seen.size(), 65u);
    // Stops before index 64: the closing frame repeats the value 1 already reached at index 63, so
    // strict growth holds only up to there.
    for (size_t i = 1; i < 64; ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
    // Exact comparison works because 1/64 is a power of two: 64 such steps add up to 1 with no
    // rounding error.
    EXPECT_EQ(seen[63], 1.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(m.IsCovered());
    EXPECT_TRUE(Shown(m, TransitionType::Scroll));
}

TEST_F(TransitionTest, TransitionOnlyWithHoldZeroUncoversAsItsCoverEnds) {
    TransitionCanvasManager& m = Build();
    int mid = 0;
    m.TransitionOnly([&] { ++mid; }, 0, TransitionType::Scroll, false);
    int frames = 0;
    // The counter stops in the very frame that runs the midpoint action, so the checks after the
    // loop see the state at the end of that frame.
    while (mid == 0 && frames < 100) {
        runtime.RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 65);
    EXPECT_TRUE(m.IsCovered());
    EXPECT_LT(Offset(m, TransitionType::Scroll), 1.0f)
        << "the uncover took its first step in the frame the cover ended";
    // The uncover's first step was taken in frame 65, so 64 more frames complete its own 65.
    Frames(64);
    EXPECT_EQ(Offset(m, TransitionType::Scroll), 0.0f);
    EXPECT_FALSE(m.IsCovered());
    EXPECT_FALSE(Shown(m, TransitionType::Scroll));
    EXPECT_EQ(mid, 1);
}

TEST_F(TransitionTest, TransitionOnlyHoldsTheCoverInUnscaledTime) {
    TransitionCanvasManager& m = Build();
    m.TransitionOnly(nullptr, 0.5f, TransitionType::Scroll, false);
    Frames(65);
    // Half a second is 32 steps. With no hold the uncover would step in frame 65; here it first
    // steps in frame 65 + 32 = 97, so frame 96 still shows a full cover.
    Frames(31);  // 0.5 s is held until the 32nd frame after the cover
    EXPECT_EQ(Offset(m, TransitionType::Scroll), 1.0f);
    runtime.RunFrame();
    EXPECT_LT(Offset(m, TransitionType::Scroll), 1.0f);
}

// A wipe asked for while another runs used to replace it, dropping the first one's action:
// the midpoint that ends a floor move never ran and no exit worked again.
TEST_F(TransitionTest, AWipeAskedForDuringAnotherWaitsAndEveryActionRunsOnce) {
    TransitionCanvasManager& m = Build();
    std::vector<std::string> order;
    m.TransitionOnly([&] { order.push_back("first mid"); }, 0, TransitionType::Scroll, false);
    // Ten of 64 steps leave the first cover far from done, so both requests below arrive while a
    // wipe is running.
    Frames(10);
    m.TransitionOnly([&] { order.push_back("second mid"); }, 0, TransitionType::Scroll, false);
    m.Uncover(TransitionType::Circle, true, [&] { order.push_back("uncovered"); });
    // Two full transitions are four wipes and the last uncover is at most a fifth. At 65 frames
    // each that is 325, well inside these 384.
    Frames(64 * 6);
    EXPECT_EQ(order, (std::vector<std::string>{"first mid", "second mid", "uncovered"}));
    EXPECT_FALSE(m.IsCovered());
    EXPECT_FALSE(m.wipeRunning());
}

TEST_F(TransitionTest, AKindWithoutAWipeRunsItsActionAtOnce) {
    TransitionCanvasManager& m = Build(/*withCircle=*/false);
    int mid = 0, uncovered = 0;
    m.TransitionOnly([&] { ++mid; }, 0, TransitionType::Circle, false);
    m.Uncover(TransitionType::Circle, false, [&] { ++uncovered; });
    // No frame has run since the requests, so both actions must have been called inside them.
    EXPECT_EQ(mid, 1);
    EXPECT_EQ(uncovered, 1);

    // An entry without an image: warned at wake, an error on use, the action still runs.
    m.transitionEffects.push_back({TransitionType::Circle, nullptr, 0, 1});
    // The null image takes the same path as a missing kind: the action runs within the call, and
    // mid goes from 1 to 2.
    m.Cover(TransitionType::Circle, false, [&] { ++mid; });
    EXPECT_EQ(mid, 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Circle 타입의 트랜지션이 등록되지 않았습니다."));
}

TEST_F(TransitionTest, TheResultPanelShowsOverTheCoverAndConfirmsOnce) {
    TransitionCanvasManager& m = Build();
    // A null action is accepted; the cover then simply ends.
    m.Cover(TransitionType::Circle, true, nullptr);
    Frames(65);
    ASSERT_TRUE(m.IsCovered());
    int confirmed = 0;
    bool pre = false;
    m.ShowResultWithTransition([&] { pre = true; }, nullptr, [&] { ++confirmed; });
    EXPECT_TRUE(pre) << "over an existing cover the panel starts in the same call";
    // Key runs two frames, one for the press and one for the release, and both count towards the
    // panel's fade.
    Key(engine::Key::Enter);
    EXPECT_EQ(confirmed, 0) << "no confirm while the panel fades in";
    // With the two frames spent by Key this makes 33, the same length the click test below allows
    // for the panel to fade in or out.
    Frames(31);
    EXPECT_EQ(m.resultPopupCG->alpha(), 1.0f);
    Key(engine::Key::Enter);
    EXPECT_EQ(confirmed, 1);
    Key(engine::Key::Enter);
    ClickCentre();
    EXPECT_EQ(confirmed, 1) << "one-shot";

    std::vector<std::string> order;
    // The cover is already closed, so the first action runs inside the call, while the second
    // waits for the uncover to end 65 frames later.
    m.HideResultWithTransition([&] { order.push_back("mid"); }, [&] { order.push_back("post"); });
    EXPECT_EQ(order, std::vector<std::string>{"mid"});
    Frames(65);
    EXPECT_EQ(order, (std::vector<std::string>{"mid", "post"}));
    EXPECT_FALSE(m.IsCovered());
    EXPECT_FALSE(m.resultPopupCG->gameObject().activeSelf());
}

TEST_F(TransitionTest, AClickOnTheConfirmButtonConfirmsAndJustHideLeavesTheCover) {
    TransitionCanvasManager& m = Build();
    int confirmed = 0;
    m.ShowResultWithTransition(nullptr, nullptr, [&] { ++confirmed; });
    // No cover exists yet, so the wipe's 65 frames come first and the panel's 33 follow. A click
    // any earlier would land before the panel accepts a confirm.
    Frames(65 + 33);
    // The button is centred in panels that stretch over the whole canvas, so the middle of the
    // screen lies on it.
    ClickCentre();
    EXPECT_EQ(confirmed, 1);
    // Takes away the panel alone. The cover has to stay up, and no confirm handler may be left
    // behind to fire later.
    m.JustHideResultUI();
    Frames(33);
    EXPECT_FALSE(m.resultPopupCG->gameObject().activeSelf());
    EXPECT_TRUE(m.IsCovered());
    EXPECT_FALSE(m.resultUI->hasConfirmHandler());
}

TEST_F(TransitionTest, TheStageMapPairHoldsThePopupPause) {
    // Holds the onPopupOpen flag that showing the stage map sets and hiding it clears.
    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    TransitionCanvasManager& m = Build();
    bool post = false;
    m.ShowStageMapWithTransition(false, nullptr, nullptr);
    Frames(65);
    EXPECT_TRUE(game.onPopupOpen);
    m.HideStageMapWithTransition(false, nullptr, [&] { post = true; });
    // Checked before another frame runs: the flag drops as the hide is requested, not when its
    // uncover ends.
    EXPECT_FALSE(game.onPopupOpen);
    Frames(65);
    EXPECT_TRUE(post);
    EXPECT_FALSE(m.IsCovered());
}

// Adds two registered scenes to the canvas tests. A is empty and active from the start, so loading
// B is a real change of scene.
class SceneTransitionTest : public TransitionTest {
  protected:
    SceneTransitionTest() {
        runtime.RegisterScene("A", [](engine::Scene&) {});
        runtime.RegisterScene("B", [this](engine::Scene&) { built = true; });
        runtime.LoadScene("A");
    }
    // Set by B's builder, which lets a callback record whether B had been built when it ran.
    bool built = false;
};

TEST_F(SceneTransitionTest, TheNextSceneLoadsBehindTheCoverThatThisManagerLiftsThere) {
    TransitionCanvasManager& m = Build();
    std::vector<std::string> order;
    m.TransitionToScene(
        TransitionType::Circle, "B", 0, true, [&] { order.push_back("before"); },
        [&] { order.push_back(built ? "after, built" : "after, not built"); }, false);
    // The cover ends in frame 65. By frame 66 the action before the load has run, but the one
    // after it has not.
    Frames(66);
    EXPECT_EQ(order, std::vector<std::string>{"before"});
    // The load reports 0.9 a frame after the request, activates a frame later, and the
    // routine sees it active one frame after that.
    Frames(2);
    EXPECT_EQ(order, std::vector<std::string>{"before"});
    // Frame 66 + 2 + 1 = 69 is the first in which the routine finds B active and runs the second
    // action.
    runtime.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after, built"}));
    EXPECT_EQ(runtime.activeScene().name(), "B");
    EXPECT_EQ(TransitionCanvasManager::TryGetInstance(), &m) << "kept across the load";
    Build();  // the new scene's own canvas gives way to the kept one
    Frames(65);
    EXPECT_EQ(TransitionCanvasManager::TryGetInstance(), &m);
    EXPECT_FALSE(m.IsCovered());
}

// A load that cannot happen used to leave the player facing a covered screen for good.
TEST_F(SceneTransitionTest, AFailedLoadIsLoggedAndUncovered) {
    TransitionCanvasManager& m = Build();
    bool after = false;
    m.TransitionToScene(
        TransitionType::Scroll, "Missing", 0, false, nullptr, [&] { after = true; }, true);
    // Time for the cover and the uncover at 65 frames each, plus two for the load that fails
    // between them. The name was not registered by the fixture, so scene A stays active.
    Frames(65 * 2 + 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TransitionCanvasManager] scene 'Missing' could not be loaded; "
                             "uncovering the current scene"));
    EXPECT_FALSE(after);
    EXPECT_FALSE(m.IsCovered());
    EXPECT_EQ(runtime.activeScene().name(), "A");
}

TEST_F(TransitionTest, FloorLabelsFollowTheFormat) {
    TransitionCanvasManager& m = Build();
    Room room({0, 0}, RoomType::Empty, 1, 0, 0);
    struct Case {
        std::string format;
        int floor;
        std::string label;
        bool warns;
    };
    // Floors count from 0 but are shown from 1, so floor 4 in "B{0}" reads "B5". A bad index or an
    // unclosed brace warns and falls back to the bare number, an empty format gives that number
    // with no warning, and doubled braces print as single ones.
    for (const Case& c : {Case{"B{0}", 0, "B1", false}, Case{"B{0}", 4, "B5", false},
                          Case{"", 0, "1", false}, Case{"{1}F", 2, "3", true},
                          Case{"B{0", 0, "1", true}, Case{"{{B}}{0}", 0, "{B}1", false}}) {
        // Clears the previous case's warning, which would otherwise make a later case seem to
        // warn.
        log.Clear();
        m.floorFormat = c.format;
        room.floor = c.floor;
        EXPECT_EQ(m.BuildFloorLabel(&room), c.label) << c.format;
        EXPECT_EQ(log.ContainsSubstring("[TransitionCanvasManager] floorFormat '" + c.format +
                                        "'가 잘못되었습니다: "),
                  c.warns)
            << c.format;
    }
    room.floor = -1;
    EXPECT_EQ(m.BuildFloorLabel(&room), "") << "no saved floor to fall back on";
}

TEST_F(TransitionTest, ChapterTitlesUseTheBuiltInNames) {
    struct Case {
        ChapterType chapter;
        std::string key;
        std::string name;
    };
    // Keys and names are not derived from the enumerators: FrozenPalace gives "Frigid Palace". An
    // empty key means there is nothing to look up, leaving the built-in name.
    for (const Case& c :
         {Case{ChapterType::Prison, "Chapter_Dungeon_Name", "Dungeon"},
          Case{ChapterType::SanctuaryGarden, "Chapter_SantuaryGarden_Name", "Sanctuary Garden"},
          Case{ChapterType::Cethedral, "", "Cathedral"},
          Case{ChapterType::FrozenPalace, "Chapter_FrigidPalace_Name", "Frigid Palace"},
          Case{ChapterType::None, "", "None"}}) {
        EXPECT_EQ(TransitionCanvasManager::GetChapterLocalizationKey(c.chapter), c.key);
        EXPECT_EQ(TransitionCanvasManager::GetChapterFallbackName(c.chapter), c.name);
    }
}

TEST_F(TransitionTest, ARoomEntryShowsTheTitleForThreeSecondsOnTheTextGroup) {
    TransitionCanvasManager& m = Build();
    Room room({0, 0}, RoomType::Empty, 1, 0, 2);
    room.floor = 2;
    m.HandleRoomEnter(&room);
    engine::GameObject& group = region->gameObject().transform().parent()->gameObject();
    EXPECT_TRUE(group.activeSelf());
    // Names without any keyword: the first text is the region, the second the floor.
    EXPECT_EQ(region->text(), "Dungeon");
    EXPECT_EQ(floor->text(), "B3");
    EXPECT_TRUE(floor->gameObject().activeSelf());
    // Three seconds are 3 * 64 = 192 frames, so the group is still up after 191 and goes in the
    // next.
    Frames(191);
    EXPECT_TRUE(group.activeSelf());
    runtime.RunFrame();
    EXPECT_FALSE(group.activeSelf()) << "3 s at the 1/64 s step";

    // A name with both kinds of keyword is a region text; a blank floor hides the floor text.
    floor->gameObject().SetName("FloorName");
    region->gameObject().SetName("Detail");
    m.AnnounceChapterLocation(ChapterType::Cethedral, "B2", 1);
    // The pointers keep their names from Build but the roles have swapped: the object behind floor
    // now shows the region, and the one behind region shows the floor label.
    EXPECT_EQ(floor->text(), "Cathedral");
    EXPECT_EQ(region->text(), "B2");
    m.AnnounceChapterLocation(ChapterType::Library, " ", 1);
    EXPECT_EQ(floor->text(), "Library");
    EXPECT_FALSE(region->gameObject().activeSelf());
}

TEST_F(TransitionTest, TheRegionNameComesFromTheStringTablesWhenTheyHaveIt) {
    TransitionCanvasManager& m = Build();
    auto& strings = runtime.Service<engine::Localization>();
    engine::ContentReport report;
    strings.LoadTable("en", "LuStringTable", R"({"Chapter_Dungeon_Name": "Dungeon"})",
                      "en/LuStringTable.json", report);
    strings.LoadTable("ko", "LuStringTable", R"({"Chapter_Dungeon_Name": "지하 감옥"})",
                      "ko/LuStringTable.json", report);
    ASSERT_FALSE(report.HasErrors());
    // Both tables hold the key, so the Korean text below can only come from the locale chosen
    // here.
    strings.SetLocale("ko");
    m.AnnounceChapterLocation(ChapterType::Prison, "B1", 1);
    EXPECT_EQ(region->text(), "지하 감옥");
    // No entry in either table: the built-in name stays and the miss is reported.
    m.AnnounceChapterLocation(ChapterType::Library, "B1", 1);
    EXPECT_EQ(region->text(), "Library");
    EXPECT_TRUE(log.ContainsSubstring("지역명 로드 실패 (key:Chapter_Library_Name)"));
}

// Each title stops the hold of the one before, which would otherwise hide it part-way.
TEST_F(TransitionTest, ANewTitleKeepsItsWholeHoldAndATitleCanRideAWipe) {
    TransitionCanvasManager& m = Build();
    engine::GameObject& group = region->gameObject().transform().parent()->gameObject();
    m.AnnounceChapterLocation(ChapterType::Prison, "B1", 1);
    // A one-second title lasts 64 frames. The second starts at frame 32 and so ends at 96; frame
    // 72 is past the first one's end at 64 but inside the second, and frame 102 is past both.
    Frames(32);
    m.AnnounceChapterLocation(ChapterType::Library, "B2", 1);
    Frames(40);  // past the first title's end
    EXPECT_TRUE(group.activeSelf());
    EXPECT_EQ(region->text(), "Library");
    EXPECT_TRUE(log.Contains("[TransitionCanvasManager] 기존 텍스트 숨기기 타이머 중단"));
    Frames(30);
    EXPECT_FALSE(group.activeSelf());

    bool done = false;
    m.TransitionWithLocationText("Sewer", TransitionType::Scroll, false, 0.5f,
                                 [&] { done = true; });
    Frames(66);
    EXPECT_TRUE(m.IsCovered());
    EXPECT_EQ(region->text(), "Sewer");
    EXPECT_FALSE(floor->gameObject().activeSelf()) << "no floor line";
    // The half-second hold takes 32 frames and the uncover 65, after which the wipe, its callback
    // and the title are all finished.
    Frames(32 + 65);
    EXPECT_TRUE(done);
    EXPECT_FALSE(m.IsCovered());
    EXPECT_FALSE(group.activeSelf());
}

}  // namespace
