/*
 * Checks that a folder load reports its broken files but keeps the controllers that did load, and
 * how lookup, replacement by name and a missing folder behave.
 */
#include "engine/anim/animator_controller_library.h"

#include <gtest/gtest.h>

#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

TEST(AnimatorControllerLibraryTest, LoadsAFolderKeepingTheGoodFilesAndListingTheBadOnes) {
    AnimatorControllerLibrary library;
    Result<void> loaded = library.LoadFolder(testing::AnimFixture(""));
    ASSERT_FALSE(loaded);
    // Only a part is matched, which leaves room for a path in front and for further lines.
    EXPECT_NE(loaded.error().message.find("broken_unknown_parameter.json: transitions[0]"),
              std::string::npos)
        << loaded.error().message;

    std::shared_ptr<const AnimatorController> hero = library.Find("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->FindState("Attack"));
    EXPECT_EQ(library.Find("broken_unknown_parameter"), nullptr);
    EXPECT_EQ(library.Find("nobody"), nullptr);
    // Lists every valid controller in the fixture folder, so adding another valid file there means
    // extending this list.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"hero"}));

    // A later controller of the same name replaces the first; holders keep theirs.
    library.Add(
        testing::ControllerFromText(R"({"states": [{"name": "Only", "length": 1}]})", "hero"));
    // Still 1 and not 2, because the name is the key.
    EXPECT_EQ(library.size(), 1u);
    EXPECT_TRUE(library.Find("hero")->FindState("Only"));
    EXPECT_TRUE(hero->FindState("Attack"));
}

TEST(AnimatorControllerLibraryTest, AMissingFolderIsNotFound) {
    AnimatorControllerLibrary library;
    Result<void> loaded = library.LoadFolder(testing::AnimFixture("no-such-folder"));
    ASSERT_FALSE(loaded);
    // A missing folder has its own kind of error, distinct from a folder with bad files.
    EXPECT_TRUE(loaded.error().IsNotFound());
    EXPECT_EQ(library.size(), 0u);
}

}  // namespace
}  // namespace engine
