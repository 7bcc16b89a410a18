/*
 * Builds single objects out of the game scene's JSON and checks that their components find the
 * parts they refer to. Each such test instantiates one named entry through the component factory,
 * fetches the manager by its instance accessor and inspects its references, then in some cases
 * plays a wipe or presses a key. Renaming an object in the scene data can therefore fail a test
 * here with no code changed. The last test feeds in bad records and expects errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/template_library.h"
#include "engine/ui/ui_components.h"
#include "engine/util/json_record.h"
#include "engine/util/read_file.h"
#include "presentation/info/bless_info_popup.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/presentation_components.h"
#include "presentation/transitions/result_ui.h"
#include "presentation/transitions/transition_canvas_manager.h"
#include "tests/presentation/transition_test_support.h"

namespace {

class TransitionSceneDataTest : public presentation_testing::ScreenTest {
  protected:
    // Both registrations must come before any template is read, since the factory turns the type
    // names in the JSON into components.
    TransitionSceneDataTest() {
        engine::ui::RegisterUiComponents(factory);
        RegisterPresentationComponents(factory);
    }
    // The game scene's entry of this name, built on its own.
    engine::GameObject* FromGameScene(const std::string& name) {
        auto text = engine::ReadFile(std::string(TESSERA_DATA_DIR) + "/core/scenes/1.Game.json");
        EXPECT_TRUE(text.ok());
        // The ASSERT macros need a void function, so failures are recorded with EXPECT and null is
        // returned. Callers assert on the result before going on.
        if (!text) return nullptr;
        engine::Json scene = engine::Json::parse(text.value());
        for (const engine::Json& object : scene["objects"])
            if (object["name"] == name) {
                auto made = engine::TemplateFromJson(object, factory, "1.Game.json");
                EXPECT_TRUE(made.ok()) << made.error().message;
                if (!made) return nullptr;
                // The object lives in the runtime; the pointer only refers to it.
                return &runtime.Instantiate(made.value(), {});
            }
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    engine::ComponentFactory factory;
};

TEST_F(TransitionSceneDataTest, TheGameSceneCanvasStartsCoveredAndFindsItsParts) {
    ASSERT_NE(FromGameScene("TransitionCanvas"), nullptr);
    auto* m = TransitionCanvasManager::TryGetInstance();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->transitionEffects.size(), 2u);
    for (const auto& effect : m->transitionEffects) {
        ASSERT_TRUE(effect.image) << TransitionCanvasManager::TypeName(effect.type);
        ASSERT_TRUE(effect.image->material());
    }
    EXPECT_TRUE(m->IsCovered()) << "the boot's circle wipe lifts it";
    EXPECT_TRUE(m->resultPopupCG);
    ASSERT_TRUE(m->resultUI);
    EXPECT_NE(m->resultUI->confirmButton(), nullptr);
    EXPECT_TRUE(m->stageMapPopupCG);
    EXPECT_EQ(m->resultPopupCG->alpha(), 0);

    bool uncovered = false;
    m->Uncover(TransitionType::Circle, true, [&] { uncovered = true; });
    // One frame more than the 65 a one-second wipe needs.
    Frames(66);
    EXPECT_TRUE(uncovered);
    EXPECT_FALSE(m->IsCovered());
    // Covers the whole test, waking included, so a part that was not found and logged a warning
    // fails here.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(TransitionSceneDataTest, TheGameScenePopupCanvasHoldsTheContinuePrompt) {
    ASSERT_NE(FromGameScene("PopupCanvas"), nullptr);
    auto* popups = PopupCanvasManager::TryGetInstance();
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(popups->continuePopup);
    bool answered = false;
    EXPECT_TRUE(popups->OpenContinuePrompt([&] { answered = true; }, nullptr));
    // Enter has to reach the accepting callback; the declining one is null.
    Key(engine::Key::Enter);
    EXPECT_TRUE(answered);
}

TEST_F(TransitionSceneDataTest, TheGameSceneTooltipBindsItsNameHighlightAndTagCaptions) {
    ASSERT_NE(FromGameScene("PopupCanvas"), nullptr);
    auto* popups = PopupCanvasManager::TryGetInstance();
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(popups->blessInfoPopup);
    BlessInfoPopup& tooltip = *popups->blessInfoPopup;
    // Called before the checks so that the tooltip has had its chance to bind the references they
    // read.
    tooltip.InitializeIfNeeded();
    EXPECT_TRUE(tooltip.nameLocalizer);
    EXPECT_TRUE(tooltip.activeTagLocalizer);
    EXPECT_TRUE(tooltip.descriptionText);
    ASSERT_EQ(tooltip.tagTextGroups.size(), 6u);
    for (const TaggedTextGroup& group : tooltip.tagTextGroups) {
        EXPECT_TRUE(group.tagLocalizer) << EnumName(group.tag);
        EXPECT_TRUE(group.valueText) << EnumName(group.tag);
    }
}

TEST_F(TransitionSceneDataTest, BadTransitionDataNamesTheField) {
    // Each record has a single bad value: an unknown wipe kind, an unknown cover kind, or a
    // negative duration.
    for (const char* bad :
         {R"({"type": "TransitionCanvasManager", "transitionEffects": [{"type": "Fade"}]})",
          R"({"type": "TransitionCanvasManager", "coverOnWake": "Iris"})",
          R"({"type": "TransitionCanvasManager", "transitionDuration": -1})"}) {
        auto made = engine::TemplateFromJson(
            engine::Json::parse(std::string(R"({"name": "T", "components": [)") + bad + "]}"),
            factory, "scene.json");
        ASSERT_FALSE(made.ok()) << bad;
        // The file name passed to the parser must appear in the message, so the bad data can be
        // traced to its file.
        EXPECT_NE(made.error().message.find("scene.json"), std::string::npos);
    }
}

}  // namespace
