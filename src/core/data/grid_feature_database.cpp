/*
 * Turns one flat list of features into a list of templates per chapter, so that placing a feature
 * needs only a map lookup. Initialize fills the map; GetFeaturesForChapter reads it and hands out
 * references into it, so calling Initialize again invalidates the references given before.
 */
#include "core/data/grid_feature_database.h"

#include <string>

#include "engine/util/log.h"

namespace {

// Chapters and their flags share their names, so the flag's table names the chapter too.
std::string ChapterName(ChapterType chapter) {
    ChapterTypeWithFlag flag = ChapterTypeConverter::ChapterTypeToFlag(chapter);
    // Any chapter but None that converts to the None flag has no name in the table, so its number
    // is printed rather than a misleading "None".
    if (flag == ChapterTypeWithFlag::None && chapter != ChapterType::None)
        return std::to_string(static_cast<int>(chapter));
    return EnumName(flag);
}

}  // namespace

void GridFeatureDatabase::Initialize() {
    featuresByChapter.clear();
    for (ChapterType chapter : kAllChapterTypes) {
        if (chapter == ChapterType::None) continue;
        ChapterTypeWithFlag flag = ChapterTypeConverter::ChapterTypeToFlag(chapter);
        if (flag == ChapterTypeWithFlag::None) continue;
        // Taking the entry before the loop creates it even if no feature matches, so such a
        // chapter later gets its empty list without a warning.
        std::vector<const engine::ObjectTemplate*>& allowed = featuresByChapter[chapter];
        for (const FeatureMapping& mapping : features)
            if (mapping.featurePrefab && HasAllFlags(mapping.spawnableChapters, flag))
                allowed.push_back(mapping.featurePrefab);
    }
}

const std::vector<const engine::ObjectTemplate*>& GridFeatureDatabase::GetFeaturesForChapter(
    ChapterType currentChapter) const {
    auto it = featuresByChapter.find(currentChapter);
    if (it != featuresByChapter.end()) return it->second;
    engine::Log::Warning("[GridFeatureDatabase] 챕터 '", ChapterName(currentChapter),
                         "'에 해당하는 생성 가능 오브젝트 리스트를 찾을 수 없습니다. "
                         "Initialize()가 호출되었는지, 또는 컨버터에 챕터가 등록되었는지 "
                         "확인하세요.");
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<const engine::ObjectTemplate*> kNone;
    return kNone;
}
