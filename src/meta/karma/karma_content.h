#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/data_load_report.h"
#include "engine/util/json_record.h"
#include "meta/karma/karma_grade_table.h"
#include "meta/karma/karma_shop_catalog.h"

// The karma content: the grade ladder and the shop's catalog, in one file ("meta/karma.json").
struct KarmaContent {
    // Empty when the file gives none (reported): the manager then keeps its default ladder.
    KarmaGradeTable gradeTable{{}};
    std::shared_ptr<KarmaShopCatalog> catalog;
};

inline constexpr const char* kKarmaContentFile = "meta/karma.json";

// Every problem is one report line naming the file, the record and the field. Entries the
// shop could not sell are reported and left out of the catalog: a negative baseCost, a
// costGrowth of 0 or less, Array pricing without costs, a statId that names no stat. A file
// that cannot be read or parsed leaves the catalog unset.
KarmaContent ReadKarmaContent(const engine::Json& document, const std::string& source,
                              DataLoadReport& report);
KarmaContent LoadKarmaContent(const std::filesystem::path& contentRoot, const std::string& source,
                              DataLoadReport& report);
