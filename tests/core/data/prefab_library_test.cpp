/*
 * Loads template files from a temporary folder into a PrefabLibrary and checks what is kept, what
 * is reported and what the kept templates build. LoadFolder() parses files into named templates
 * and returns a report of errors and warnings, Find() hands out a template by name, and a Runtime
 * instantiates it. The last test covers the other way to get a library, as a service of the
 * running Runtime.
 */
#include "core/data/prefab_library.h"

#include <gtest/gtest.h>

#include "core/pool/auto_return_to_pool.h"
#include "engine/core/transform.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::testing::WriteFileBytes;

class PrefabLibraryTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so root already exists on disk here. LoadFolder()
    // reports a folder that is missing, which is why the folder is made even before a file is
    // written.
    PrefabLibraryTest() { std::filesystem::create_directories(root / "core/templates"); }
    void Write(const char* file, const char* text) {
        WriteFileBytes(root / "core/templates" / file, text);
    }

    engine::testing::TempFolder root;
    engine::LogCapture log{engine::LogCapture::Silent};
    // This library stands apart from any Runtime. Tests that instantiate make their Runtime as a
    // local, which is destroyed before the fixture's members, so the templates outlive the objects
    // built from them.
    PrefabLibrary library;
};

TEST_F(PrefabLibraryTest, LoadsAFolderInNameOrderAndReportsBadFiles) {
    Write("a_spark.json", R"({"name": "Spark", "components": [
        {"type": "SpriteRenderer", "sprite": "Effect_Spark"},
        {"type": "AutoReturnToPool", "condition": "ManualOnly"}]})");
    // The file name decides which Spark comes first: a_spark.json sorts before b_spark_again.json,
    // so this one is the duplicate. It has no components, so finding a SpriteRenderer on the built
    // object below proves that the first definition was kept.
    Write("b_spark_again.json", R"({"name": "Spark"})");
    Write("c_broken.json", R"({"name": )");
    Write("d_unknown.json", R"({"name": "Ghost", "components": [{"type": "Haunt"}]})");
    Write("notes.txt", "not a template");

    DataLoadReport report = library.LoadFolder(root.Path(), "core/templates");

    // Of the four .json files only a_spark.json yields a template: the second is a duplicate, the
    // third does not parse and the fourth names an unknown component. notes.txt adds neither a
    // template nor a report line.
    EXPECT_EQ(library.size(), 1u);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0],
              "core/templates/b_spark_again.json: name: template 'Spark' is already defined; the "
              "first one is kept");
    ASSERT_EQ(report.errors.size(), 2u);
    // Only the path prefix is compared, because the rest of the message describes the syntax error
    // in the parser's words.
    EXPECT_TRUE(report.errors[0].starts_with("core/templates/c_broken.json: ")) << report.errors[0];
    EXPECT_EQ(report.errors[1],
              "core/templates/d_unknown.json: components[0].type: unknown component type 'Haunt'");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PrefabLibrary] " + report.errors[1]));

    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    engine::GameObject& spark = runtime.Instantiate(*library.Find("Spark"), {});
    EXPECT_NE(spark.GetComponent<engine::SpriteRenderer>(), nullptr);
    ASSERT_NE(spark.GetComponent<AutoReturnToPool>(), nullptr);
    EXPECT_EQ(spark.GetComponent<AutoReturnToPool>()->condition,
              AutoReturnToPool::ReturnCondition::ManualOnly);
}

TEST_F(PrefabLibraryTest, TemplatesKeepTheirAddressWhileTheLibraryGrows) {
    const engine::ObjectTemplate* first =
        library.Add(engine::ObjectTemplate("First", [](engine::GameObject&) {}));
    ASSERT_NE(first, nullptr);
    // A hundred additions would make a plain growing array move its elements. Code that holds
    // ObjectTemplate pointers relies on the library never doing that.
    for (int i = 0; i < 100; ++i)
        library.Add(engine::ObjectTemplate("T" + std::to_string(i), [](engine::GameObject&) {}));
    EXPECT_EQ(library.Find("First"), first);
    // Adding a taken name returns null and leaves the stored template, and its address, as they
    // were.
    EXPECT_EQ(library.Add(engine::ObjectTemplate("First", [](engine::GameObject&) {})), nullptr);
    EXPECT_EQ(library.Find("First"), first);
    EXPECT_EQ(library.Find("Missing"), nullptr);
}

TEST_F(PrefabLibraryTest, AUiLayoutFileIsBuiltUnderTheObjectThatNamesIt) {
    std::filesystem::create_directories(root / PrefabLibrary::kUiLayoutsFolder);
    WriteFileBytes(root / PrefabLibrary::kUiLayoutsFolder / "panel.json",
                   R"({"name": "Panel", "components": [
        {"type": "RectTransform", "anchoredPosition": [4, -6], "sizeDelta": [40, 20]},
        {"type": "Image"}],
        "children": [{"name": "Title", "components": [{"type": "Text", "text": "Hi"}]}]})");
    Write("canvas.json", R"({"name": "Canvas", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "UiLayout", "layout": "Panel"}, {"type": "UiLayout", "layout": "Nowhere"}]})");
    DataLoadReport report = library.LoadFolder(root.Path(), "core/templates");
    // Canvas is loaded before the Panel it names, and neither that order nor the unknown Nowhere
    // counts as a load error. The unresolved name shows up in the log instead, which is checked at
    // the end.
    report.Append(library.LoadFolder(root.Path(), PrefabLibrary::kUiLayoutsFolder));
    EXPECT_TRUE(report.errors.empty());

    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    engine::GameObject& canvas = runtime.Instantiate(*library.Find("Canvas"), {5, 5, 0});
    // Canvas names two layouts but gets one child: Panel is built, while Nowhere adds nothing and
    // does not stop the rest of the object.
    ASSERT_EQ(canvas.transform().childCount(), 1u);
    engine::GameObject& panel = canvas.transform().GetChild(0)->gameObject();
    EXPECT_EQ(panel.name(), "Panel");
    auto* rect = panel.GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{4, -6}));
    EXPECT_NE(panel.transform().Find("Title"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[PrefabLibrary] 'Canvas': layout: no UI layout 'Nowhere' (looked "
                             "for in presentation/ui)"));
}

TEST_F(PrefabLibraryTest, AMissingFolderIsReported) {
    DataLoadReport report = library.LoadFolder(root.Path(), "world/templates");
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0], "world/templates: template folder not found");
}

TEST_F(PrefabLibraryTest, TheRuntimesLibraryLivesAsLongAsTheRuntime) {
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    PrefabLibrary& current = PrefabLibrary::Current();
    // Both routes must give the very same object, or templates and component types registered
    // through one would be unknown to the other.
    EXPECT_EQ(&current, &runtime.Service<PrefabLibrary>());
    EXPECT_NE(current.factory().Find("SpriteRenderer"), nullptr);
    EXPECT_NE(current.factory().Find("PoolKeyHolder"), nullptr);
}

}  // namespace
