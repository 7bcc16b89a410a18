#include "app/karma_prices_command.h"

#include "core/data/enum_names.h"
#include "meta/karma/karma_content.h"

namespace tessera {

int PrintKarmaPrices(const std::filesystem::path& contentRoot, std::ostream& out,
                     std::ostream& err) {
    DataLoadReport report;
    report.logLines = false;
    KarmaContent content = LoadKarmaContent(contentRoot, kKarmaContentFile, report);
    if (report.HasErrors() || !content.catalog) {
        for (const std::string& line : report.errors)
            err << "tessera: error: " << line << "\n";
        return 2;
    }
    for (const auto& entry : content.catalog->permanents) {
        out << "permanent " << entry->id << " " << entry->statId << " " << EnumName(entry->pricing)
            << ":";
        for (int level = 0; level < entry->ComputedMaxLevel(); ++level)
            out << " " << entry->CostAtLevel(level);
        out << "\n";
    }
    const KarmaGradeTable& table = content.gradeTable;
    const int last = static_cast<int>(table.requirements.size()) + 1;
    for (int grade = 1; grade <= last; ++grade)
        out << "grade " << grade << " at " << table.SumRequirementsUpTo(grade) << " points\n";
    return 0;
}

}  // namespace tessera
