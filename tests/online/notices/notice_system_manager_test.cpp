/*
 * Drives the notice popup through the same path as the game: records go into the local backend's
 * database file, the manager fetches, filters and queues them, and the view fades them in and out
 * one at a time. Publish, StartServices, BuildView and Check are meant to run in that order, since
 * each builds on what the one before left behind. Tests of a single stage skip the fetch and hand
 * NoticeData straight to the manager or the view. Time moves only through Frames and Seconds, so
 * the waits are counted in frames and decide which phase of a fade or pause a check sees.
 */
#include "online/notices/notice_system_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/save/cloud_backend.h"
#include "core/save/game_cloud_save_adapter.h"
#include "core/save/open_saving.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/backend/local/local_backend.h"
#include "engine/backend/local/local_schema.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "online/notices/notice_dim_click_closer.h"
#include "server/game_server.h"
#include "server/notice_module.h"
#include "tests/online/online_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Json;
using namespace std::chrono;

// Builds one notice as the server would send it, active at the fixture's time unless `extra` says
// otherwise.
Json Record(const char* id, int priority, Json extra = Json::object()) {
    Json record = {{"noticeId", id},
                   {"titleKey", std::string("Title ") + id},
                   {"contentKey", std::string("Body ") + id},
                   {"startDate", "2026;05;01;00;00"},
                   {"endDate", "2026;06;30;24;00"},
                   {"priority", priority},
                   {"autoCloseDuration", 0}};
    // Applied last so that `extra` can replace a default as well as add a key: {"priority",
    // "high"} turns the integer into a string and makes the record malformed.
    for (auto& [key, value] : extra.items())
        record[key] = value;
    return record;
}

// Exists so that one test can register a popup canvas service. Its game object, not its two
// methods, is what matters there: it marks where the view stops switching ancestors on.
struct PopupCanvasStandIn : engine::Component, IPopupCanvasManager {
    bool OpenContinuePrompt(std::function<void()>, std::function<void()>) override { return false; }
    void ResetShopInventory(const Room*) override {}
};

// The game scene's notice object as its layout builds it, a local backend with the game's
// server functions, and saving opened on the test's data folder. The local time is noon,
// 1 June 2026.
class NoticeSystemManagerTest : public online_testing::OnlineFixture {
  protected:
    // Holds a reference into the runtime of the base fixture. Members of the derived class are
    // destroyed before those of the base, so the backend goes first.
    std::unique_ptr<engine::LocalBackend> backend;
    // These pointers are borrowed from the runtime, which owns the objects. They are null until
    // BuildView, and panel, title, subtitle and body stay null when it is asked for no panel.
    engine::GameObject* popups = nullptr;
    engine::GameObject* panel = nullptr;
    NoticeView* view = nullptr;
    NoticeSystemManager* manager = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* body = nullptr;
    engine::ui::Text* subtitle = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::ui::Button* dontShowButton = nullptr;
    // Null until StartServices has opened saving.
    SaveLoadDataManager* save = nullptr;

    void SetUp() override {
        OnlineFixture::SetUp();
        // Frames moves this clock too, but the longest test runs for a few minutes, so the date
        // stays 1 June and the default notice dates keep holding.
        clock.SetUtc(sys_days(year(2026) / 6 / 1) + hours(12));
        // The file name must match the one Publish opens, or the backend would serve a different
        // database from the one the test filled.
        backend = std::make_unique<engine::LocalBackend>(
            runtime, engine::LocalBackendOptions{folder / engine::kLocalBackendFileName, 0});
        server::InstallGameServer(*backend);
        CloudBackend::Set(backend.get());
    }
    void TearDown() override {
        // Unset before the fixture is destroyed, because the global holds a plain pointer and the
        // unique_ptr frees the backend later.
        CloudBackend::Set(nullptr);
        OnlineFixture::TearDown();
    }

    // Writes through a connection of its own that closes on return. A failed ASSERT leaves only
    // this helper, so the calling test runs on and fails later as well.
    void Publish(const std::vector<Json>& records) {
        auto database = engine::SqliteDatabase::Open(folder / engine::kLocalBackendFileName);
        ASSERT_TRUE(database);
        // The tests publish before the backend is initialized, so the tables may not exist yet.
        ASSERT_TRUE(engine::CreateLocalSchema(*database.value()));
        // The full record travels as JSON text in the last field. Nothing checks it here, which
        // lets a test store a malformed notice and see how the reader treats it.
        std::vector<server::PublishedNotice> rows;
        for (const Json& record : records)
            rows.push_back({record.value("noticeId", std::string()), "", "", record.dump()});
        ASSERT_TRUE(server::ReplaceNotices(*database.value(), rows, "2026-06-01T12:00:00Z"));
    }

    // Tests that feed the manager or the view directly pass false, as they need no cloud copy of
    // the save.
    void StartServices(bool withCloudAdapter = true) {
        backend->InitializeAsync();
        // The task from InitializeAsync is not kept, so these frames are what gives it time to
        // finish before saving opens.
        Frames(2);
        save = &OpenSaving(runtime);
        if (withCloudAdapter)
            runtime.CreateGameObject("GameCloudSaveAdapter").AddComponent<GameCloudSaveAdapter>();
    }

    engine::GameObject& Child(const char* name, engine::GameObject& parent) {
        engine::GameObject& child = runtime.CreateGameObject(name, &parent);
        child.AddComponent<engine::ui::RectTransform>();
        return child;
    }
    // Hangs the button under `popups`, which must exist by now. The Label child also serves as a
    // click target inside a button in the background tap test.
    engine::ui::Button& AddButton(const char* name) {
        engine::GameObject& object = Child(name, *popups);
        object.AddComponent<engine::ui::Image>();
        Child("Label", object).AddComponent<engine::ui::Text>();
        return object.AddComponent<engine::ui::Button>();
    }

    // The notice object, under `parent` when given; without a panel when asked.
    void BuildView(engine::GameObject* parent = nullptr, bool withPanel = true) {
        popups = &runtime.CreateGameObject("NoticePopups", parent);
        // Kept inactive until the last component is on, so that whatever runs on activation finds
        // the whole tree.
        popups->SetActive(false);
        popups->AddComponent<engine::ui::RectTransform>();
        if (withPanel) {
            // None of these parts is handed to the view; it has to find them in the tree. Changing
            // a name or the nesting here may therefore leave the view without a part.
            panel = &Child("Panel", *popups);
            panel->AddComponent<engine::ui::Image>();
            title = &Child("Name", *panel).AddComponent<engine::ui::Text>();
            engine::GameObject& box = Child("Box", *panel);
            subtitle = &Child("Subtitle", box).AddComponent<engine::ui::Text>("최신 소식");
            body = &Child("Content", box).AddComponent<engine::ui::Text>("공지 없음");
        }
        closeButton = &AddButton("CloseBtn");
        dontShowButton = &AddButton("DontShowBtn");
        view = &popups->AddComponent<NoticeView>();
        manager = &popups->AddComponent<NoticeSystemManager>();
        popups->SetActive(true);
        // The one reference set by hand, and it comes after activation, so the manager cannot
        // count on it before then.
        manager->noticeView = view;
    }

    // BuildView adds no CanvasGroup. The one read here is put there by the components themselves.
    float Alpha() const { return popups->GetComponent<engine::ui::CanvasGroup>()->alpha(); }
    // An empty string stands for no active notice, so a test can check both the id and its absence
    // with one comparison.
    std::string Shown() const {
        return manager->HasActiveNotice() ? manager->currentNotice()->noticeId : std::string();
    }
    // The check as the game flow starts it, run until the first notice is on screen (or 3 s).
    void Check() {
        manager->CheckAndShowNotices();
        // 3 * 64 frames of 1/64 s make the 3 s limit. When no notice is due the loop simply runs
        // out, and the test then checks that nothing came up.
        for (int i = 0; i < 3 * 64 && !manager->HasActiveNotice(); ++i)
            Frames(1);
        Seconds(0.35);  // past the fade in
    }
    // Skips the JSON and the server. The id doubles as the title, and fields not set here keep the
    // defaults of NoticeData.
    NoticeData Make(const char* id, float autoClose) {
        NoticeData notice;
        notice.noticeId = id;
        notice.titleKey = id;
        notice.startDate = "2026;05;01;00;00";
        notice.endDate = "2026;06;30;00;00";
        notice.autoCloseDuration = autoClose;
        return notice;
    }
    // A missing file reads as an empty string, so a check that some text is absent proves
    // something only next to one that finds text.
    std::string SavedFile() const {
        std::ifstream in(folder / "gameSave.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(NoticeSystemManagerTest, ShowsThreeNoticesInTurnWithCloseAndDontShow) {
    // Published out of order on purpose: the priorities 3, 2 and 1 must bring up first, second and
    // third in that order.
    Publish({Record("third", 1), Record("first", 3),
             Record("bad", 9, {{"priority", "high"}}),  // dropped at read, the rest still show
             Record("second", 2), Record("expired", 5, {{"endDate", "2026;05;31;24;00"}})});
    StartServices();
    BuildView();
    Check();

    // Five were published and "bad" is dropped while reading, which leaves 4. "expired" still
    // counts here because the dates are checked after the fetch.
    EXPECT_TRUE(
        log.ContainsSubstring("[NoticeSystemManager] Successfully fetched 4 notices from server."));
    EXPECT_TRUE(log.ContainsSubstring("noticeId=bad, field priority: expected an integer"));
    ASSERT_EQ(Shown(), "first");
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(title->text(), "Title first");
    EXPECT_EQ(body->text(), "Body first");
    // BuildView gave the subtitle a text, so it is hidden by the view and not merely empty.
    EXPECT_FALSE(subtitle->gameObject().activeSelf());
    // "first" has left the queue to be shown and "expired" never entered it, so second and third
    // remain.
    EXPECT_EQ(manager->noticeQueue().size(), 2u);

    // Closing the first shows the second as soon as the first has faded out.
    ASSERT_TRUE(closeButton->Click());
    // 0.21 s comes to 13 frames, or 0.203 s, just past the 0.2 s fade out.
    Seconds(0.21);
    ASSERT_EQ(Shown(), "second");
    EXPECT_TRUE(log.Contains("[NoticeSystemManager] Notice closed (Close button): first"));

    // Don't-show stores the id, writes it at once and uploads it.
    Seconds(0.35);
    ASSERT_TRUE(dontShowButton->Click());
    Seconds(0.21);
    ASSERT_EQ(Shown(), "third");
    EXPECT_EQ(save->Meta()->dontShowNoticeIds, std::vector<std::string>{"second"});
    EXPECT_NE(SavedFile().find("\"second\""), std::string::npos);
    // Time for the upload to reach the backend before the stored copy is read.
    Seconds(0.5);
    // Read from the backend and not through the adapter, so the check sees what was really stored.
    auto cloud = backend->LoadAsync({GameCloudSaveAdapter::KEY_FULL});
    Frames(3);
    ASSERT_TRUE(cloud.IsDone() && cloud.Get().ok());
    EXPECT_NE(cloud.Get().value().at(GameCloudSaveAdapter::KEY_FULL).find("\"second\""),
              std::string::npos);

    Seconds(0.35);
    ASSERT_TRUE(closeButton->Click());
    Seconds(0.21);
    EXPECT_FALSE(manager->HasActiveNotice());
    EXPECT_FALSE(manager->isShowing());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    // The next check leaves out the hidden notice.
    Check();
    // The Close button dismisses a notice for this round only: first and third come back, while
    // second, hidden by the player, does not.
    EXPECT_EQ(Shown(), "first");
    ASSERT_EQ(manager->noticeQueue().size(), 1u);
    EXPECT_EQ(manager->noticeQueue().front().noticeId, "third");
}

TEST_F(NoticeSystemManagerTest, ServerTextsShowWithMarkupOff) {
    Publish({Record("m", 1, {{"titleKey", "<color=red>Sale</color>"}, {"contentKey", "a<br>b"}})});
    StartServices();
    BuildView();
    Check();
    ASSERT_EQ(Shown(), "m");
    // With rich text off and the strings unchanged, tags in a notice show as plain characters and
    // cannot style the popup or break its lines.
    EXPECT_FALSE(title->richText());
    EXPECT_FALSE(body->richText());
    EXPECT_EQ(title->text(), "<color=red>Sale</color>");
    EXPECT_EQ(body->text(), "a<br>b");
}

TEST_F(NoticeSystemManagerTest, AutoClosesAfterTheDefaultNoneOrACustomTime) {
    StartServices(false);
    BuildView();
    struct Case {
        float autoClose;  // as the notice gives it; -1 as when the key is missing
        double shownFor;  // seconds after the fade in; 0 = until closed
    };
    // A negative time falls back to the default of 5 s, zero keeps the notice up until it is
    // closed, and a positive one is used as given. For the first case the notice is still up 4.9 s
    // after the fade in and gone 0.35 s later.
    const Case cases[] = {{-1, 5}, {0, 0}, {12.5f, 12.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoClose);
        manager->ShowNotice(Make("n", c.autoClose));
        Seconds(0.3);  // the fade in
        if (c.shownFor == 0) {
            // Far longer than the other two cases, so a timer started by mistake would have fired.
            Seconds(120);
            EXPECT_EQ(Shown(), "n");
            manager->CloseCurrentNotice();
        } else {
            Seconds(c.shownFor - 0.1);
            EXPECT_EQ(Shown(), "n");
            Seconds(0.1 + 0.2 + 0.05);  // the pause ends, then the fade out
            EXPECT_EQ(Shown(), "");
            EXPECT_TRUE(log.ContainsSubstring("[NoticeView] Auto-close scheduled"));
        }
        // Lets the fade out end after the manual close too. The cases share one manager, and the
        // next ShowNotice needs it idle to show at once.
        Seconds(0.3);
        EXPECT_FALSE(manager->HasActiveNotice());
    }
}

TEST_F(NoticeSystemManagerTest, BackgroundTapsCloseUnlessTheyLandOnAButton) {
    StartServices(false);
    BuildView();
    // Not a button, but its name contains "CloseBtn", which is enough for a tap on it to be left
    // alone.
    engine::GameObject& icon = Child("MyCloseBtnIcon", *panel);
    struct Case {
        const char* what;
        engine::GameObject* clicked;
        bool hasData;
        bool closes;
    };
    // The Label case has a name that matches nothing, so the closer must look at its parents too.
    // A missing target and missing pointer data both count as a tap on the background.
    const Case cases[] = {
        {"the dim", panel, true, true},
        {"the title", &title->gameObject(), true, true},
        {"nothing under the pointer", nullptr, true, true},
        {"no pointer data", nullptr, false, true},
        {"the close button", &closeButton->gameObject(), true, false},
        {"inside the don't-show button", dontShowButton->gameObject().FindChild("Label"), true,
         false},
        {"a name holding CloseBtn", &icon, true, false},
    };
    // The test never adds this component; building the view must have put it on the panel.
    auto* closer = panel->GetComponent<NoticeDimClickCloser>();
    ASSERT_NE(closer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->ShowNotice(Make("n", 0));
        Seconds(0.35);
        ASSERT_EQ(Shown(), "n");
        NoticeClick click{c.clicked, {10, 10}};
        closer->OnPointerClick(c.hasData ? &click : nullptr);
        Seconds(0.25);
        EXPECT_EQ(Shown(), c.closes ? "" : "n");
        // A background tap closes like the Close button and must not list the id as hidden.
        EXPECT_TRUE(save->Meta()->dontShowNoticeIds.empty());
        // Ends the cases whose tap was ignored. For the others nothing is active any more, and the
        // call must do no harm.
        manager->CloseCurrentNotice();
        Seconds(0.25);
    }
}

TEST_F(NoticeSystemManagerTest, FetchedNoticesOutsideTheirDatesLeaveTheDontShowList) {
    StartServices(false);
    BuildView();
    // One id for each outcome: ended, no longer sent, still active, and sent with a date that
    // cannot be read.
    save->Meta()->dontShowNoticeIds = {"old", "gone", "live", "broken"};
    NoticeData old = Make("old", 0);
    // 24;00 on 31 May is 00:00 on 1 June, twelve hours before the test's clock.
    old.endDate = "2026;05;31;24;00";  // ended at midnight
    NoticeData broken = Make("broken", 0);
    broken.startDate = "2026;05;01;00";  // malformed: counts as inactive
    NoticeData live = Make("live", 0);
    NoticeData fresh = Make("fresh", 0);
    manager->ProcessNotices({old, live, broken, fresh});

    // "gone" is no longer sent, so it stays; "live" is active and stays hidden.
    EXPECT_EQ(save->Meta()->dontShowNoticeIds, (std::vector<std::string>{"gone", "live"}));
    Seconds(1);  // a deferred checkpoint: written at the end of its burst
    // Checked before the absence of "old", since a file that was never written would pass that
    // check by itself.
    EXPECT_NE(SavedFile().find("\"gone\""), std::string::npos);
    EXPECT_EQ(SavedFile().find("\"old\""), std::string::npos);
    // ProcessNotices only fills the queue: a second later "fresh" is still waiting in it. "live"
    // is kept out by the list, old and broken by their dates.
    ASSERT_EQ(manager->noticeQueue().size(), 1u);
    EXPECT_EQ(manager->noticeQueue().front().noticeId, "fresh");
}

TEST_F(NoticeSystemManagerTest, DontShowForAnIdAlreadyListedRequestsNoSave) {
    StartServices(false);
    BuildView();
    save->Meta()->dontShowNoticeIds = {"n"};
    // The notice shows although its id is listed, because the list is applied in ProcessNotices
    // and not in ShowNotice.
    manager->ShowNotice(Make("n", 0));
    Seconds(0.35);
    ASSERT_TRUE(dontShowButton->Click());
    Seconds(0.25);
    EXPECT_FALSE(manager->HasActiveNotice());
    EXPECT_EQ(save->Meta()->dontShowNoticeIds, std::vector<std::string>{"n"});
    // This message goes with a newly listed id, so its absence tells that the click only closed
    // the popup.
    EXPECT_FALSE(log.ContainsSubstring("Notice hidden for good"));
}

TEST_F(NoticeSystemManagerTest, WithTheSettingsSwitchOffNothingIsFetched) {
    Publish({Record("a", 1)});
    StartServices();
    BuildView();
    // Set after saving has opened and before the check, which reads the switch when it runs.
    save->Meta()->isNoticeOn = false;
    Check();
    EXPECT_FALSE(manager->HasActiveNotice());
    EXPECT_TRUE(log.ContainsSubstring("switched off in the settings (isNoticeOn=false)"));
    EXPECT_FALSE(log.ContainsSubstring("Fetching notices from server"));
    // The text from BuildView is still there, so the view was never filled.
    EXPECT_EQ(body->text(), "공지 없음");
}

TEST_F(NoticeSystemManagerTest, WaitsForACloudPullOnlyWhenOneStartedThisLaunch) {
    Publish({Record("a", 1)});
    StartServices();  // the cloud adapter exists, but nothing asked it to pull
    BuildView();
    // Called without Check, which would allow 3 s. The notice must be up within the one second
    // below, so no wait for a pull can have held it back.
    manager->CheckAndShowNotices();
    Seconds(1);
    EXPECT_EQ(Shown(), "a");
    EXPECT_FALSE(log.ContainsSubstring("Waiting for the cloud pull"));
    EXPECT_FALSE(log.ContainsSubstring("WaitForSaveInitialization timed out"));
}

TEST_F(NoticeSystemManagerTest, APullOfThisLaunchIsWaitedForUntilItEnds) {
    Publish({Record("a", 1)});
    StartServices();
    BuildView();
    // Armed before the pull starts, so that the pull's own load is the one that hangs.
    backend->Faults().HangNext(engine::BackendOperation::Load);
    GameCloudSaveAdapter::Instance()->PullAtBootAsync(false);
    manager->CheckAndShowNotices();
    Seconds(2);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(log.ContainsSubstring("Waiting for the cloud pull to finish"));
    EXPECT_FALSE(log.ContainsSubstring("Fetching notices from server"));

    backend->Faults().Release(engine::BackendOperation::Load);
    // The check started above goes on by itself once the load returns; nothing calls the manager
    // again.
    Seconds(1);
    EXPECT_TRUE(GameCloudSaveAdapter::Instance()->IsPullCompleted());
    EXPECT_EQ(Shown(), "a");
}

TEST_F(NoticeSystemManagerTest, AViewWithoutItsPanelReportsAndTheManagerGoesIdle) {
    StartServices(false);
    BuildView(nullptr, false);
    // The view refuses for want of a panel, and the manager has to drop the notice at once, since
    // no close would ever come to free it.
    manager->ShowNotice(Make("a", 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[NoticeView] PanelObject is null! Cannot show notice."));
    EXPECT_TRUE(log.ContainsSubstring("could not show notice 'a'. Back to idle."));
    EXPECT_FALSE(manager->isShowing());
    EXPECT_FALSE(manager->HasActiveNotice());
    // Idle again: a later notice is tried rather than waiting behind the first for good.
    manager->ShowNotice(Make("b", 0));
    EXPECT_TRUE(log.ContainsSubstring("could not show notice 'b'"));
}

TEST_F(NoticeSystemManagerTest, ShowSwitchesOnAncestorsOnlyBelowThePopupCanvas) {
    StartServices(false);
    engine::GameObject& root = runtime.CreateGameObject("Root");
    engine::GameObject& canvas = runtime.CreateGameObject("PopupCanvas", &root);
    auto& standIn = canvas.AddComponent<PopupCanvasStandIn>();
    // Registers the canvas, which is how the view learns where to stop on its way up the parents.
    GameServices::Current().Provide<IPopupCanvasManager>(standIn, standIn);
    engine::GameObject& middle = runtime.CreateGameObject("Middle", &canvas);
    BuildView(&middle);
    // Switched off after BuildView, which leaves the popup itself active. All three ancestors are
    // now off, so each one found on later was switched on by Show.
    middle.SetActive(false);
    canvas.SetActive(false);
    root.SetActive(false);

    ASSERT_TRUE(view->Show(
        Make("a", 0), [] {}, [] {}));
    EXPECT_TRUE(middle.activeSelf());
    EXPECT_TRUE(popups->activeSelf());
    EXPECT_FALSE(canvas.activeSelf());
    EXPECT_FALSE(root.activeSelf());
    EXPECT_TRUE(log.Contains("[NoticeView] Parent activated: Middle"));
    EXPECT_FALSE(log.ContainsSubstring("Parent activated: PopupCanvas"));
    // Undone here so that the service entry does not outlast the component it points to.
    GameServices::Current().Withdraw<IPopupCanvasManager>(standIn);
}

}  // namespace
