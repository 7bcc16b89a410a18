/*
 * Checks how GridFeatureDatabase turns one flat feature list, whose entries are flagged with the
 * chapters they suit, into a list of templates per chapter. Initialize() fills featuresByChapter
 * from features and GetFeaturesForChapter() answers from it, so the tests call Initialize() after
 * every change to features and before they look anything up.
 */
#include "core/data/grid_feature_database.h"

#include <gtest/gtest.h>

#include "engine/core/object_template.h"
#include "engine/util/log.h"

namespace {

using Templates = std::vector<const engine::ObjectTemplate*>;

TEST(GridFeatureDatabaseTest, EveryChapterListsItsFeaturesInListOrder) {
    engine::ObjectTemplate pot("Pot", nullptr), box("Box", nullptr), urn("Urn", nullptr);
    GridFeatureDatabase database;
    database.features = {
        {&pot, ChapterTypeWithFlag::Prison | ChapterTypeWithFlag::Library},
        {nullptr, ChapterTypeWithFlag::All},  // an unset entry is never offered
        {&box, ChapterTypeWithFlag::All},
        {&urn, ChapterTypeWithFlag::Kitchen},
    };
    database.Initialize();

    // Prison is in pot's flags and in box's All, giving pot then box; urn carries Kitchen alone
    // and stays out.
    EXPECT_EQ(database.GetFeaturesForChapter(ChapterType::Prison), (Templates{&pot, &box}));
    EXPECT_EQ(database.GetFeaturesForChapter(ChapterType::Kitchen), (Templates{&box, &urn}));
    EXPECT_EQ(database.GetFeaturesForChapter(ChapterType::RadiantPalace), (Templates{&box}));
    // Every chapter gets its list, empty ones included, so only None is missing.
    EXPECT_EQ(database.featuresByChapter.size(), kAllChapterTypes.size() - 1);
    // A second Initialize() has to replace the lists, not add to them: with urn the only entry
    // left, Prison must lose both pot and box.
    database.features = {{&urn, ChapterTypeWithFlag::Kitchen}};
    database.Initialize();
    EXPECT_TRUE(database.GetFeaturesForChapter(ChapterType::Prison).empty());
}

TEST(GridFeatureDatabaseTest, AChapterWithoutAListWarnsAndGetsAnEmptyOne) {
    engine::LogCapture log{engine::LogCapture::Silent};
    GridFeatureDatabase database;
    database.Initialize();
    EXPECT_TRUE(database.GetFeaturesForChapter(ChapterType::None).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[GridFeatureDatabase] 챕터 'None'에 해당하는 생성 가능 오브젝트 "
                             "리스트를 찾을 수 없습니다. Initialize()가 호출되었는지, 또는 "
                             "컨버터에 챕터가 등록되었는지 확인하세요."));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // Sewer has a list that happens to be empty, which is no fault, so the warning count stays at
    // the 1 that None caused.
    EXPECT_TRUE(database.GetFeaturesForChapter(ChapterType::Sewer).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
