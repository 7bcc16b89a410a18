/*
 * Checks how a blessing's texts are cut down to the tags that one copy carries, and how the
 * tooltip, the card, the activation display and the board viewer show them. The first two tests
 * call the text functions directly; the rest share a fixture that fills the string tables,
 * registers one blessing and builds each view out of plain nodes. A view is opened, shown or
 * triggered, frames run so that its fades and events take effect, and then its texts and state are
 * read back. The slot's tooltip request is a static event, so it reaches listeners without a
 * reference to the slot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/conditions/condition_data.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/platform/input_event.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/bingo/bingo_slot_ui.h"
#include "presentation/bingo/bless_inventory_controller.h"
#include "presentation/bingo/bless_inventory_popup.h"
#include "presentation/info/bless_effect_visualizer.h"
#include "presentation/info/bless_info_popup.h"
#include "presentation/info/bless_info_texts.h"
#include "presentation/info/blessing_info_vis_controller.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/ui_manager.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace {

using bless_testing::Values;

// Both spellings of a style count, <style=X> and <X>. Closing tags have to be paired with their
// own opener: in the nested case the outer ScaleStyle pair goes while the TimeStyle pair inside it
// stays, so cutting at the first </style> would break the text. Bold, colour and a lone < are not
// tag styles and pass through, and Oblivion keeps every style.
TEST(BlessInfoTexts, OnlyTheCarriedTagsKeepTheirStyleMarkup) {
    struct Case {
        std::set<BlessTag> tags;
        std::string in, out;
    };
    const std::set<BlessTag> powerTime{BlessTag::Power, BlessTag::Time};
    for (const Case& c : {
             Case{powerTime, "<style=PowerStyle>hit</style> or <style=ChanceStyle>luck</style>",
                  "<style=PowerStyle>hit</style> or luck"},
             Case{powerTime, "<PowerStyle>hit</PowerStyle> <ChanceStyle>luck</ChanceStyle>",
                  "<PowerStyle>hit</PowerStyle> luck"},
             Case{powerTime, "<style=ScaleStyle>a <b>big</b> <style=TimeStyle>t</style></style>",
                  "a <b>big</b> <style=TimeStyle>t</style>"},
             Case{{BlessTag::Oblivion},
                  "<style=ChanceStyle>luck</style>",
                  "<style=ChanceStyle>luck</style>"},
             Case{{},
                  "<color=#FF0000FF>red</color><br>1 < 2",
                  "<color=#FF0000FF>red</color><br>1 < 2"},
         })
        EXPECT_EQ(bless_info::StripInactiveTagStyles(c.in, c.tags), c.out) << c.in;
}

TEST(BlessInfoTexts, ConditionsValuesAndLines) {
    auto power = Values(BlessTag::Power, {1, 2});
    auto power2 = Values(BlessTag::Power, {9});
    // With the base value of 0.1 these steps are added to the base: 0.1 + 0, 0.1 + 0.05 and 0.1 +
    // 0.1, shown times a hundred as 10, 15 and 20, without a percent sign.
    auto chance = Values(BlessTag::Chance, {0, 0.05f, 0.1f});
    chance->displayAsPercentage = true;
    chance->baseValue = 0.1f;
    ConditionList list{power, power2, chance};
    using bless_info::ConditionsToShow;
    // The results are compared by address, so two conditions with the same tag stay
    // distinguishable. Oblivion lists them all in their original order, the second Power condition
    // included.
    EXPECT_EQ(ConditionsToShow(list, {BlessTag::Oblivion}),
              (std::vector<const ConditionData*>{power.get(), power2.get(), chance.get()}));
    // Without Oblivion a carried tag gets one condition, the first in the list: power2 is dropped
    // although Power is carried.
    EXPECT_EQ(ConditionsToShow(list, {BlessTag::Power, BlessTag::Chance}),
              (std::vector<const ConditionData*>{power.get(), chance.get()}));
    EXPECT_TRUE(ConditionsToShow(list, {BlessTag::Time}).empty());

    EXPECT_EQ(bless_info::FormatValuesForUI(*chance), (std::vector<std::string>{"10", "15", "20"}));
    // The index goes on the end of the key. Percentage values have their own default prefix, and a
    // condition's highlightKeyPrefix, set just below, takes the place of the default.
    EXPECT_EQ(bless_info::ValueLineKey(*chance, 2), "UI_ValuePercent_2");
    power->highlightKeyPrefix = "Bless_Heart_Power";
    EXPECT_EQ(bless_info::ValueLineKey(*power, 0), "Bless_Heart_Power_0");
    // A placeholder without a value becomes nothing: {2} asks for a third value where two are
    // given, so the line ends after the slash.
    EXPECT_EQ(bless_info::FormatLine("{0} / <b>{1}</b> / {2}", {"1", "2"}), "1 / <b>2</b> / ");
    // Here all markup goes, whatever the tags, but a <br/> turns into a line break so that the two
    // lines do not run together.
    EXPECT_EQ(bless_info::StripRichText("<b>Red</b> <style=PowerStyle>heart</style><br/>more"),
              "Red heart\nmore");
}

// The tooltip, the card, the activation display and the board viewer, built as the scene
// builds them, with string tables in both locales.
class BlessInfoViewsTest : public bless_testing::BlessTest {
  protected:
    // The tests expect the Korean entries. The English name is there as well, so a lookup in the
    // wrong locale would show up as "Heart".
    BlessInfoViewsTest() {
        strings.SetEntry("en", "Bless", "Bless_Heart_Name", "Heart");
        strings.SetEntry("ko", "Bless", "Bless_Heart_Name", "심장");
        strings.SetEntry("ko", "Bless", "Bless_Heart_Desc",
                         "<style=PowerStyle>힘</style> <style=ChanceStyle>확률</style>");
        // One template for each of the four indices, all printing the four values alike, so a
        // condition with 1, 2, 3 and 4 reads "1/2/3/4" whichever index is highlighted.
        for (int g = 0; g < 4; ++g)
            strings.SetEntry("ko", "Bless", "UI_Value_" + std::to_string(g), "{0}/{1}/{2}/{3}");
        // Power is the one tag given a highlight name; the key of another tag finds no entry here,
        // which the tooltip test relies on.
        strings.SetEntry("ko", "LuStringTable", "UI_BlessingType_Highlight_Power_Name", "힘");
        auto chance = Values(BlessTag::Chance, {0.1f, 0.2f, 0.3f, 0.4f});
        asset = Register(bless_testing::MakeBless(
            4, "Bless",
            {Values(BlessTag::Power, {1, 2, 3, 4}), Values(BlessTag::Time, {5, 6, 7, 8}), chance}));
        asset->localizedName = "Bless_Heart_Name";
        asset->localizedDescription = "Bless_Heart_Desc";
        stack = &Node("PopupCanvas", nullptr).AddComponent<UIManager>();
    }
    engine::GameObject& Node(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = runtime.CreateGameObject(name, parent);
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    // With a table the node also gets a LocalizedText bound to that table, for views that set a
    // key; without one it is a bare Text that is written directly.
    engine::ui::Text& TextNode(const std::string& name, engine::GameObject* parent,
                               const char* table = nullptr) {
        engine::GameObject& object = Node(name, parent);
        auto& text = object.AddComponent<engine::ui::Text>();
        if (table) object.AddComponent<engine::LocalizedText>().SetEntry(table, "");
        return text;
    }
    // No references are assigned here, so the popup has to find its icon, texts and tag lines by
    // these node names. Renaming a node means changing the popup's lookup too. The component goes
    // on last, when the whole tree stands.
    BlessInfoPopup& MakeTooltip() {
        engine::GameObject& root = Node("BlessInfoPopup", &stack->gameObject());
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& panel = Node("Panel", &root);
        Node("Icon", &panel).AddComponent<engine::ui::Image>();
        TextNode("Name", &panel, "Bless");
        TextNode("Description", &panel);
        TextNode("ActiveTag", &panel, "LuStringTable");
        engine::GameObject& tags = Node("Tags", &panel);
        for (const char* tag : {"Power", "Time", "Chance", "Scale", "Oblivion", "Joker"}) {
            engine::GameObject& line = Node(tag, &tags);
            TextNode("Name", &line, "Bless");
            TextNode("Value", &line);
        }
        return root.AddComponent<BlessInfoPopup>();
    }
    // The path is relative to the component's own object. It must lead to an existing node with a
    // Text, because both lookups are dereferenced directly.
    static std::string TextAt(engine::Component& root, const char* path) {
        return root.transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
    }

    // Initialised after the base fixture, which supplies the runtime, and before the constructor
    // body, which fills the tables through it.
    engine::Localization& strings = runtime.Service<engine::Localization>();
    std::shared_ptr<Bless> asset;
    UIManager* stack = nullptr;
};

TEST_F(BlessInfoViewsTest, TheTooltipShowsTheCarriedTagsStylesAndTheirConditionLines) {
    BlessInfoPopup& tooltip = MakeTooltip();
    auto copy = std::make_shared<BlessInstance>(asset, 1);
    copy->SetActiveTags({BlessTag::Power, BlessTag::Time});
    // Prepare has to come before the open, since OpenPopup is given the popup alone and not what
    // it should show.
    tooltip.Prepare(copy.get(), {5, 5});
    stack->OpenPopup(&tooltip);
    RunFrames(30);
    ASSERT_TRUE(tooltip.IsOpen());
    EXPECT_EQ(TextAt(tooltip, "Panel/Name"), "심장");
    // Chance is not carried, so its word stays but loses the markup, and its condition line is
    // hidden although the asset has a Chance condition.
    EXPECT_EQ(tooltip.description(), "<style=PowerStyle>힘</style> 확률");
    EXPECT_EQ(TextAt(tooltip, "Panel/ActiveTag"), "힘");
    EXPECT_EQ(tooltip.ValueLine(BlessTag::Power), "1/2/3/4");
    EXPECT_EQ(tooltip.ValueLine(BlessTag::Time), "5/6/7/8");
    EXPECT_FALSE(tooltip.LineShown(BlessTag::Chance));

    // Oblivion lists every condition and keeps every style; a blessing without tags leaves
    // the highlight line as it was.
    stack->CloseSpecificPopup(&tooltip);
    RunFrames(30);
    auto oblivion = std::make_shared<BlessInstance>(asset, 1);
    oblivion->SetActiveTags({BlessTag::Oblivion});
    tooltip.Prepare(oblivion.get(), {});
    // Fill writes the texts without going through the popup stack, so no open and no frames are
    // needed before reading them.
    tooltip.Fill();
    for (BlessTag tag : {BlessTag::Power, BlessTag::Time, BlessTag::Chance})
        EXPECT_TRUE(tooltip.LineShown(tag)) << EnumName(tag);
    EXPECT_EQ(tooltip.description(),
              "<style=PowerStyle>힘</style> <style=ChanceStyle>확률</style>");
    auto bare = std::make_shared<BlessInstance>(asset, 1);
    bare->SetActiveTags({});
    tooltip.Prepare(bare.get(), {});
    tooltip.Fill();
    // The Oblivion fill found no entry for its highlight name and showed the key itself. The fill
    // without tags does not touch that line, so the key is still there.
    EXPECT_EQ(TextAt(tooltip, "Panel/ActiveTag"), "UI_BlessingType_Highlight_Oblivion_Name");
}

TEST_F(BlessInfoViewsTest, TheTooltipStandsByThePointerAndStaysOnScreen) {
    // The 1280 x 720 window is a 640 x 360 canvas at 2 pixels a unit.
    BlessInfoPopup& tooltip = MakeTooltip();
    // Both rects are stretched over their parents, so the panel's position can be compared in
    // coordinates of the whole canvas.
    for (auto* rect : {stack->GetComponent<engine::ui::RectTransform>(),
                       tooltip.GetComponent<engine::ui::RectTransform>()}) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
    }
    auto* panel =
        tooltip.transform().Find("Panel")->gameObject().GetComponent<engine::ui::RectTransform>();
    // The panel is what moves and is measured; the popup's root goes on covering the screen.
    tooltip.contentRoot = panel;
    struct Case {
        engine::Vec2 size;
        engine::Vec2 pointer;  // window pixels, y down
        engine::Vec2 corner;   // the panel's lower-left corner on the canvas
    };
    // The panel keeps 10 units from the pointer. Pixel (200, 200) is canvas point (100, 260), as y
    // turns upward: x is 100 + 10 = 110 and the lower edge is 260 - 10 - 60 = 190. At pixel x 1200
    // the pointer is at 600, and 610 + 100 would pass 640, so x becomes 600 - 10 - 100 = 490. In
    // the last case the left side would give 300 - 10 - 400 = -110, which is pushed to 0.
    const Case cases[] = {
        {{100, 60}, {200, 200}, {110, 190}},   // right of and below the pointer
        {{100, 60}, {1200, 200}, {490, 190}},  // no room on the right: on its left
        {{100, 60}, {200, 700}, {110, 20}},    // no room below: above it
        {{100, 60}, {1270, 710}, {525, 15}},   // in the corner: left of and above it
        {{400, 60}, {600, 200}, {0, 190}},     // too wide for either side: pushed inside
    };
    auto copy = std::make_shared<BlessInstance>(asset, 1);
    copy->SetActiveTags({BlessTag::Power});
    for (const Case& c : cases) {
        panel->sizeDelta = c.size;
        // The address comparison works because the loop takes the cases by reference. The first
        // case goes through the open, the later ones move the tooltip while it stays open.
        if (&c == &cases[0]) {
            // The open stands a prepared tooltip by the pointer it was asked at.
            tooltip.Prepare(copy.get(), c.pointer);
            stack->OpenPopup(&tooltip);
            RunFrames(30);
            ASSERT_TRUE(tooltip.IsOpen());
        } else {
            tooltip.UpdatePosition(c.pointer);
        }
        const engine::Rect at = panel->canvasRect();
        EXPECT_EQ((engine::Vec2{at.x, at.y}), c.corner) << c.pointer.x << ", " << c.pointer.y;
        EXPECT_EQ((engine::Vec2{at.w, at.h}), c.size);
    }
}

TEST_F(BlessInfoViewsTest, TheCanvasAnswersATooltipRequestAndFindsTheCardByPath) {
    BlessInfoPopup& tooltip = MakeTooltip();
    auto& manager = stack->gameObject().AddComponent<PopupCanvasManager>();
    manager.blessInfoPopup = &tooltip;
    auto copy = std::make_shared<BlessInstance>(asset, 1);
    copy->SetActiveTags({BlessTag::Power});
    // No slot exists in this test: raising the static event is enough for the manager to prepare
    // and open its tooltip.
    BingoSlotUI::OnInfoPopupRequested.Invoke(copy.get(), {3, 4});
    RunFrames(30);
    EXPECT_TRUE(tooltip.IsOpen());
    EXPECT_EQ(tooltip.targetPosition(), (engine::Vec2{3, 4}));
    EXPECT_EQ(tooltip.ValueLine(BlessTag::Power), "1/2/3/4");

    // Before the card's node exists the lookup yields null and logs the full path it tried; the
    // nodes built below follow exactly that path.
    EXPECT_EQ(manager.GetBlessingInfoVisController(), nullptr);
    EXPECT_TRUE(
        log.ContainsSubstring("[PopupCanvasManager] BlessingInfoVis transform not found "
                              "(SafeArea/BlessingPopups/BlessingInfoVis)."));
    engine::GameObject& safe = Node("SafeArea", &stack->gameObject());
    Node("BlessingInfoVis", &Node("BlessingPopups", &safe));
    BlessingInfoVisController* card = manager.GetBlessingInfoVisController();
    ASSERT_NE(card, nullptr) << "a controller is added to the card";
    EXPECT_EQ(manager.GetBlessingCard(), card);
}

TEST_F(BlessInfoViewsTest, TheCardShowsPlainTextsEntersAndLeaves) {
    engine::GameObject& card = Node("BlessingInfoVis", &stack->gameObject());
    card.AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject& name = Node("Text (name)", &card);
    name.AddComponent<engine::ui::Text>();
    // A Text with a child Text forms one group, the parent serving as the shadow of the front.
    // Both must get the same string, or the shadow would show a different word.
    TextNode("Front", &name);
    engine::GameObject& detail = Node("Text (Detail)", &card);
    detail.AddComponent<engine::ui::Text>();
    auto& vis = card.AddComponent<BlessingInfoVisController>();
    EXPECT_EQ(vis.groupCount(), 2u) << "a front text with its shadow, and a lone detail text";
    EXPECT_EQ(vis.panelAlpha(), 0);

    // Show gets the asset and not a copy, so there are no carried tags to go by and all style
    // markup is removed.
    vis.Show(*asset);
    EXPECT_EQ(vis.shownName(), "심장");
    EXPECT_EQ(vis.shownDetail(), "힘 확률");
    EXPECT_EQ(TextAt(vis, "Text (name)/Front"), "심장");
    EXPECT_EQ(TextAt(vis, "Text (name)"), "심장");
    RunFrames(64);
    EXPECT_FLOAT_EQ(vis.panelAlpha(), 1);
    vis.Hide();
    RunFrames(40);
    EXPECT_FLOAT_EQ(vis.panelAlpha(), 0);

    // A name key without an entry falls back to the asset's name, where the tooltip's highlight
    // line shows the bare key.
    asset->localizedName = "Bless_Missing_Name";
    vis.Show(*asset);
    EXPECT_EQ(vis.shownName(), "Bless4") << "the asset's own name";
    vis.HideImmediate();
    EXPECT_EQ(vis.panelAlpha(), 0);
}

TEST_F(BlessInfoViewsTest, ASecondActivationKeepsTheDisplayUpWithItsIcon) {
    engine::GameObject& root = Node("BlessEffectVisualizer", nullptr);
    engine::GameObject& base = Node("Base", &root);
    for (const char* part : {"Image", "Sub1", "Sub2"})
        Node(part, &base).AddComponent<engine::ui::Image>();
    auto& vis = root.AddComponent<BlessEffectVisualizer>();
    EXPECT_FALSE(vis.showing());
    events.BroadcastBlessingEffect("IconA");
    RunFrames(64);  // 1 s
    events.BroadcastBlessingEffect("IconB");
    // At 64 frames a second this is 124 frames after IconB, just short of the 128 that make 2 s,
    // and 188 after IconA, whose own time would be over. The 8 frames further down bring it to
    // 132, so the display ends 2 s after the latest activation.
    RunFrames(64 + 60);  // 2 s after the first, under 2 s after the second
    EXPECT_TRUE(vis.showing());
    EXPECT_EQ(vis.imageSub2->sprite(), "IconB");
    RunFrames(8);
    EXPECT_FALSE(vis.showing());
}

TEST_F(BlessInfoViewsTest, TheViewerShowsTheBoardAndAClickedSlotAsksForItsTooltip) {
    engine::GameObject& root = Node("BlessInventoryPopup", &stack->gameObject());
    // Built while inactive and switched on once complete, so the components come to life with all
    // sixteen slots in place.
    root.SetActive(false);
    root.AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject& panel = Node("Panel", &root);
    engine::GameObject& board = Node("Board", &panel);
    for (int i = 0; i < 16; ++i) {
        engine::GameObject& slot = Node("Slot" + std::to_string(i), &board);
        auto& rect = *slot.GetComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {20, 20};
        // Canvas y points up, so lower rows get negative offsets: slot 5 lies at (30, -30).
        rect.SetAnchoredPosition({float(i % 4) * 30, float(-(i / 4)) * 30});
        slot.AddComponent<engine::ui::Image>();
        slot.AddComponent<BingoSlotUI>();
    }
    board.AddComponent<BingoBoardView>();
    auto& popup = root.AddComponent<BlessInventoryPopup>();
    auto& viewer = root.AddComponent<BlessInventoryController>();
    root.SetActive(true);
    auto copy = Copy(asset, BlessTag::Power);
    Confirm(copy, 5);

    std::vector<BlessInstance*> asked;
    // The lambda holds a reference to the local vector while the event is static and outlives the
    // test, hence the Remove at the end.
    auto handler = BingoSlotUI::OnInfoPopupRequested.Add(
        [&](BlessInstance* bless, engine::Vec2) { asked.push_back(bless); });
    viewer.Open(nullptr);
    EXPECT_TRUE(log.ContainsSubstring("플레이어가 지정되지 않아 팝업을 열 수 없습니다."));
    viewer.Open(player);
    RunFrames(30);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(viewer.bingoBoardView->GetSlot(5)->GetCurrentBless(), copy.get());
    // A press and a release at the same point, each with a frame of its own, make up one click.
    for (auto type :
         {engine::PlatformEvent::Type::PointerDown, engine::PlatformEvent::Type::PointerUp}) {
        engine::PlatformEvent e;
        e.type = type;
        e.position = {640 + 30 * 2, 360 + 30 * 2};  // slot 5: column 1, row 1
        platform.PushEvent(e);
        RunFrames(1);
    }
    EXPECT_EQ(asked, (std::vector<BlessInstance*>{copy.get()}));
    // The key cursor starts at slot 0 and the click on slot 5 has not moved it. The moves run 0,
    // 4, 5, 1, 5, with info asked at 4 and at the final 5, so the click and one key request make
    // two.
    viewer.KeyMove({0, -1});  // down a row: slot 4 is empty, asking nothing
    viewer.KeyInfo();
    viewer.KeyMove({1, 0});
    viewer.KeyMove({0, 1});  // back up: slot 1
    viewer.KeyMove({0, -1});
    EXPECT_EQ(viewer.cursor(), 5);
    viewer.KeyInfo();
    EXPECT_EQ(asked.size(), 2u);
    BingoSlotUI::OnInfoPopupRequested.Remove(handler);
}

TEST_F(BlessInfoViewsTest, ABoardViewWithFewerSlotsFillsWhatItHasAndCanFollowTheBoard) {
    engine::GameObject& board = Node("Board", nullptr);
    // Six slots cover indices 0 to 5, so the blessing on slot 5 lands on the last one and the
    // other ten cells of the board have no slot to be drawn in.
    for (int i = 0; i < 6; ++i) {
        Node("Slot" + std::to_string(i), &board).AddComponent<BingoSlotUI>();
    }
    auto& view = board.AddComponent<BingoBoardView>();
    auto copy = Copy(asset, BlessTag::Power);
    Confirm(copy, 5);
    // Without a player there is no board to follow, so the view stays unsubscribed even though
    // following is asked for.
    view.Setup(nullptr, true);
    EXPECT_FALSE(view.isSubscribed());
    view.Setup(player, true);
    EXPECT_TRUE(view.isSubscribed());
    EXPECT_EQ(view.GetSlot(5)->GetCurrentBless(), copy.get());
    // An index past the last slot gives null, and its position the zero vector, so callers can ask
    // for any cell of the full board.
    EXPECT_EQ(view.GetSlot(6), nullptr);
    EXPECT_EQ(view.GetSlotPosition(6), (engine::Vec3{}));
    auto other = Copy(Register(bless_testing::MakeBless(5, "Bless", {})), BlessTag::Time);
    Confirm(other, 1);  // the board event redraws the view
    EXPECT_EQ(view.GetSlot(1)->GetCurrentBless(), other.get());
}

}  // namespace
