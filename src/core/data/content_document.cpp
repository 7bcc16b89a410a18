/*
 * Reads a content file and parses it as JSON, turning either failure into one report entry that
 * begins with the file's path.
 */
#include "core/data/content_document.h"

#include "engine/util/read_file.h"

std::optional<engine::Json> ReadContentDocument(const std::filesystem::path& contentRoot,
                                                const std::string& source, DataLoadReport& report) {
    auto text = engine::ReadFile(contentRoot / source);
    if (!text) {
        // A missing file gets a short fixed text; other read errors keep their own message.
        report.Error(
            source + ": " +
            (text.error().IsNotFound() ? std::string("file not found") : text.error().message));
        return std::nullopt;
    }
    auto json = engine::ParseJson(text.value());
    if (!json) {
        report.Error(source + ": " + json.error().message);
        return std::nullopt;
    }
    return std::move(json).value();
}
