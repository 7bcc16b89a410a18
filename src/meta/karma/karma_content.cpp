/*
 * Turns the karma JSON document into a grade table and a shop catalog. LoadKarmaContent fetches
 * the document and ReadKarmaContent walks it, giving each record its own RecordReader, which the
 * helpers fill an entry from. Problems go to the one DataLoadReport passed down, and reading goes
 * on after them; an entry whose reader has failed is then left out of the catalog.
 */
#include "meta/karma/karma_content.h"

#include <set>

#include "core/data/content_document.h"
#include "core/data/record_reader.h"
#include "engine/util/text.h"

namespace {

// The cast to unsigned char is needed: std::tolower is undefined for negative values other than
// EOF, and a signed char is negative for the bytes of non-ASCII text.
std::string LowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Appends to the table it is given, which ReadKarmaContent passes in empty. A rejected element
// leaves no gap, so later ones move down a grade: 10, "x", 30 gives the requirements 10 and 30,
// and 30 then belongs to grade 1.
void ReadGradeTable(RecordReader& top, KarmaGradeTable& table) {
    const engine::Json* object = top.Object("gradeTable", RecordReader::Required);
    if (!object) return;
    RecordReader record(*object, top.source(), "gradeTable", top.report(), "");
    if (!record.IsObject()) return;
    if (const engine::Json* list = record.Array("requirements", RecordReader::Required)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const engine::Json& value = (*list)[i];
            // The type is tested before the value is read, and the range is compared in 64 bits,
            // so 3000000000 is reported instead of being narrowed to an int.
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                value.get<int64_t>() > INT32_MAX) {
                record.FieldError(engine::IndexContentPath("requirements", i),
                                  "expected integer" + RecordReader::Got(value));
                continue;
            }
            table.requirements.push_back(value.get<int>());
        }
        // Looks at the JSON list, not at the table: a list whose elements were all rejected
        // already has a line for each of them.
        if (list->empty())
            record.FieldError("requirements", "empty: the ladder needs at least one grade");
    }
    record.WarnUnreadFields();
}

// Returns an entry even when fields were wrong; the errors stay on the record, and the caller must
// test record.failed() before using the entry.
std::shared_ptr<PermanentEntry> ReadPermanent(RecordReader& record) {
    auto entry = std::make_shared<PermanentEntry>();
    record.Read("id", entry->id, RecordReader::Required);
    record.Read("displayName", entry->displayName);
    record.Read("description", entry->description);
    record.Read("icon", entry->icon);
    record.ReadInRange("baseCost", entry->baseCost, 0, INT32_MAX);
    // Tested only when Read returns true. The form !(x > 0) also rejects a NaN, which x <= 0 would
    // let through.
    if (record.Read("costGrowth", entry->costGrowth) && !(entry->costGrowth > 0))
        record.FieldError("costGrowth",
                          "is " + std::to_string(entry->costGrowth) + ", expected more than 0");
    record.ReadInRange("maxLevel", entry->maxLevel, 0, INT32_MAX);
    record.ReadEnum("pricing", entry->pricing);
    record.Read("linearStep", entry->linearStep);
    if (const engine::Json* costs = record.Array("levelCosts")) {
        for (size_t i = 0; i < costs->size(); ++i) {
            const engine::Json& value = (*costs)[i];
            // A cost of 0 is allowed and makes that level free. A bad cost does not end the loop,
            // so one load reports all the bad costs of the list.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
                value.get<int64_t>() > INT32_MAX) {
                record.FieldError(
                    engine::IndexContentPath("levelCosts", i),
                    "expected a whole number of grades from 0" + RecordReader::Got(value));
                continue;
            }
            entry->levelCosts.push_back(value.get<int>());
        }
    }
    // Must follow the loop, since it counts accepted costs only. Other pricing modes may leave the
    // list empty.
    if (entry->pricing == PricingMode::Array && entry->levelCosts.empty())
        record.FieldError("levelCosts", "Array pricing needs at least one cost");
    // With the stat resolved here and parsed set, KarmaManager::IndexCatalog does not look it up
    // again.
    if (record.Read("statId", entry->statId, RecordReader::Required)) {
        if (std::optional<StatType> stat = ParseStatId(entry->statId)) {
            entry->parsedStat = *stat;
            entry->parsed = true;
        } else {
            record.FieldError("statId", "unknown StatType " + engine::Quoted(entry->statId));
        }
    }
    record.Read("perLevelFlat", entry->perLevelFlat);
    record.Read("perLevelPercent", entry->perLevelPercent);
    record.WarnUnreadFields();
    return entry;
}

// The id is not compared with the manager's grant handlers here; a grant without one shows up when
// KarmaManager consumes it at the start of a run.
std::shared_ptr<GrantEntry> ReadGrant(RecordReader& record) {
    auto entry = std::make_shared<GrantEntry>();
    record.Read("id", entry->id, RecordReader::Required);
    record.Read("displayName", entry->displayName);
    record.Read("description", entry->description);
    record.Read("icon", entry->icon);
    record.ReadInRange("cost", entry->cost, 0, INT32_MAX);
    record.ReadInRange("defaultQuantity", entry->defaultQuantity, 0, INT32_MAX);
    record.WarnUnreadFields();
    return entry;
}

}  // namespace

// Leaves the catalog null only when the document is not an object. Otherwise the catalog is set
// even if both lists are absent, and an empty catalog then replaces the one the manager holds.
KarmaContent ReadKarmaContent(const engine::Json& document, const std::string& source,
                              DataLoadReport& report) {
    KarmaContent content;
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return content;
    ReadGradeTable(top, content.gradeTable);
    auto catalog = std::make_shared<KarmaShopCatalog>();
    std::set<std::string> seen;
    if (const engine::Json* list = top.Array("permanents")) {
        for (size_t i = 0; i < list->size(); ++i) {
            RecordReader record((*list)[i], source, engine::IndexContentPath("permanents", i),
                                report, "id");
            if (!record.IsObject()) continue;
            std::shared_ptr<PermanentEntry> entry = ReadPermanent(record);
            // Comes before the id is noted in seen, so a rejected record does not make a later
            // good one with the same id count as a repeat.
            if (record.failed()) continue;
            // Ids that differ only in case are repeats. Both entries stay in the catalog; the
            // later one wins because IndexCatalog overwrites the map slot of the earlier.
            if (!seen.insert(LowerCase(entry->id)).second)
                record.FieldWarning("id", "repeated permanent id " + engine::Quoted(entry->id) +
                                              "; the last one is used");
            catalog->permanents.push_back(std::move(entry));
        }
    }
    // Emptied between the lists, so a permanent and a grant may share an id.
    seen.clear();
    if (const engine::Json* list = top.Array("grants")) {
        for (size_t i = 0; i < list->size(); ++i) {
            RecordReader record((*list)[i], source, engine::IndexContentPath("grants", i), report,
                                "id");
            if (!record.IsObject()) continue;
            std::shared_ptr<GrantEntry> entry = ReadGrant(record);
            if (record.failed()) continue;
            if (!seen.insert(LowerCase(entry->id)).second)
                record.FieldWarning("id", "repeated grant id " + engine::Quoted(entry->id) +
                                              "; the last one is used");
            catalog->grants.push_back(std::move(entry));
        }
    }
    top.WarnUnreadFields();
    content.catalog = std::move(catalog);
    return content;
}

KarmaContent LoadKarmaContent(const std::filesystem::path& contentRoot, const std::string& source,
                              DataLoadReport& report) {
    std::optional<engine::Json> document = ReadContentDocument(contentRoot, source, report);
    // The empty result has neither requirements nor a catalog, so KarmaManager::LoadContent keeps
    // both of its own.
    if (!document) return {};
    return ReadKarmaContent(*document, source, report);
}
