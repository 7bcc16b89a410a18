/*
 * Turns the feature document into a list of database mappings, in document order.
 * LoadFeatureDatabases reads the file and hands the parsed document to ReadFeatureDatabases, which
 * walks the databases and, inside each, its features. A bad record is skipped by itself, so its
 * siblings still load. Problems go to the caller's report, and the caller gets whatever could be
 * read.
 */
#include "world/features/feature_database_loader.h"

#include <map>
#include <memory>

#include "core/data/chapter_flags_field.h"
#include "core/data/content_document.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"

std::vector<FeatureDatabaseMapping> LoadFeatureDatabases(const std::filesystem::path& contentRoot,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report) {
    auto document = ReadContentDocument(contentRoot, kFeatureDatabasesFile, report);
    if (!document) return {};
    return ReadFeatureDatabases(*document, kFeatureDatabasesFile, prefabs, report);
}

std::vector<FeatureDatabaseMapping> ReadFeatureDatabases(const engine::Json& document,
                                                         const std::string& source,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report) {
    std::vector<FeatureDatabaseMapping> mappings;
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return mappings;
    std::map<GridFeatureType, std::string> firstSeen;
    if (const engine::Json* databases = top.Array("databases", RecordReader::Required)) {
        for (size_t d = 0; d < databases->size(); ++d) {
            std::string databasePath = engine::IndexContentPath("databases", d);
            RecordReader entry((*databases)[d], source, databasePath, report, "type");
            if (!entry.IsObject()) continue;
            FeatureDatabaseMapping mapping;
            // The type decides whether the entry counts at all: without one its features stay
            // unread and it never enters firstSeen.
            if (!entry.ReadEnum("type", mapping.type, RecordReader::Required)) continue;
            // try_emplace leaves an existing path untouched, so later repeats all point back to
            // the first. With Pot at entries 0, 1 and 2, both warnings name entry 0.
            auto [first, added] = firstSeen.try_emplace(mapping.type, databasePath);
            if (!added)
                entry.FieldWarning("type", "duplicate type " + EnumName(mapping.type) +
                                               " (first at " + first->second +
                                               "); the first database is used");
            // Created before the features are read, so an entry with a missing or empty list still
            // yields a mapping with a non-null, empty database.
            mapping.database = std::make_shared<GridFeatureDatabase>();
            if (const engine::Json* features = entry.Array("features", RecordReader::Required)) {
                for (size_t f = 0; f < features->size(); ++f) {
                    RecordReader record((*features)[f], source,
                                        engine::IndexContentPath(databasePath + ".features", f),
                                        report, "featurePrefab");
                    if (!record.IsObject()) continue;
                    FeatureMapping feature;
                    if (!record.ReadTemplate("featurePrefab", feature.featurePrefab, prefabs,
                                             RecordReader::Required))
                        continue;
                    // The result is not tested: unlike the template, the chapters do not decide
                    // whether the feature is kept.
                    ReadChapterFlags(record, "spawnableChapters", feature.spawnableChapters,
                                     RecordReader::Required);
                    // Must follow the last read of the record, since a field read afterwards would
                    // still count as unread here.
                    record.WarnUnreadFields();
                    mapping.database->features.push_back(feature);
                }
            }
            entry.WarnUnreadFields();
            mappings.push_back(std::move(mapping));
        }
    }
    top.WarnUnreadFields();
    return mappings;
}
