/*
 * Checks which language the game starts in against the shipped string tables. ChooseStartLocale
 * ranks the command line, the stored choice, the desktop's list and the default, and returns a
 * code; ApplyStartLocale takes the same inputs, selects the language, or returns false and fills
 * the error text.
 */
#include "presentation/settings/start_locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/localization/localization.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace {

class StartLocaleTest : public ::testing::Test {
  protected:
    StartLocaleTest() {
        engine::ContentReport report;
        strings.LoadFolder(std::filesystem::path(TESSERA_DATA_DIR) / "localization", report);
        EXPECT_FALSE(report.HasErrors());
    }
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    // Taken from the runtime, so it has to stay below it in the member order; the constructor body
    // then loads the tables into it.
    engine::Localization& strings = runtime.Service<engine::Localization>();
};

TEST_F(StartLocaleTest, TheCommandLineThenTheStoredChoiceThenTheDesktopThenTheDefault) {
    struct Case {
        const char* name;
        StartLocaleInputs inputs;
        const char* chosen;
    };
    // Each row's inputs are the command line, the stored choice, the desktop's languages in order
    // of preference, and whether there is a window. Without a window the desktop is passed over:
    // ja-JP in the first row still gives ko-KR.
    const Case cases[] = {
        {"headless default", {{}, "", {"ja-JP"}, false}, "ko-KR"},
        {"window default", {{}, "", {}, true}, "en-US"},
        {"desktop", {{}, "", {"ja_JP.UTF-8"}, true}, "ja-JP"},
        {"desktop language alone", {{}, "", {"de"}, true}, "de-DE"},
        {"desktop first offered", {{}, "", {"nl-NL", "fr-CA"}, true}, "fr-FR"},
        {"desktop none offered", {{}, "", {"nl-NL", "sv"}, true}, "en-US"},
        {"traditional Chinese", {{}, "", {"zh-Hant-HK"}, true}, "zh-TW"},
        {"simplified Chinese", {{}, "", {"zh"}, true}, "zh-CN"},
        {"Spanish of Spain", {{}, "", {"es-ES"}, true}, "es-ES"},
        {"Spanish elsewhere", {{}, "", {"es-AR"}, true}, "es-MX"},
        {"Portuguese", {{}, "", {"pt-PT"}, true}, "pt-BR"},
        {"stored wins over the desktop", {{}, "ru-RU", {"ja-JP"}, true}, "ru-RU"},
        {"stored wins headless", {{}, "es-ES", {}, false}, "es-ES"},
        {"stored but no longer offered", {{}, "xx-XX", {}, false}, "ko-KR"},
        {"command line wins", {std::string("zh-tw"), "ru-RU", {"ja"}, true}, "zh-TW"},
    };
    for (const Case& c : cases) {
        auto chosen = ChooseStartLocale(strings, c.inputs);
        ASSERT_TRUE(chosen) << c.name;
        EXPECT_EQ(chosen.value(), c.chosen) << c.name;
    }
    // The xx-XX row falls back to the default without failing, but it must leave this trace in the
    // log.
    EXPECT_TRUE(log.ContainsSubstring("stored language 'xx-XX' is not offered"));
}

TEST_F(StartLocaleTest, AnUnknownCommandLineLocaleIsAnErrorListingTheLanguages) {
    std::string error;
    EXPECT_FALSE(ApplyStartLocale(strings, {std::string("tlh"), "", {}, false}, error));
    EXPECT_NE(error.find("--locale: no language 'tlh'"), std::string::npos) << error;
    EXPECT_NE(error.find("ko-KR, en-US, ja-JP"), std::string::npos) << error;
    EXPECT_TRUE(ApplyStartLocale(strings, {std::string("ja-JP"), "", {}, false}, error));
    // The input is the full code ja-JP, while the selected locale goes by the short name of its
    // tables.
    EXPECT_EQ(strings.selectedLocale(), "ja");
}

}  // namespace
