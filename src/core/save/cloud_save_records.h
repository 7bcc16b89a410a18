#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/save/game_save_data.h"
#include "engine/util/json_record.h"

// What the cloud sync exchanges beside the document itself. The cloud adapter and the
// data client expose these under their own names (GameCloudSaveAdapter::MetaDto,
// CloudDataClient::PutResult) with `using` declarations.

// The short summary stored next to the full document, so that a device can compare
// saves without downloading one.
struct MetaDto {
    std::string updatedAtUtc;  // the upload's moment, FormatUtcRoundTrip
    bool runInProgress = false;
    int runCount = 0;
    int deathCount = 0;
    int version = 1;  // the document's version, 1 when there is none

    TESSERA_FIELDS(updatedAtUtc, runInProgress, runCount, deathCount, version)
    bool operator==(const MetaDto&) const = default;
};

// The stored snapshot as the server hands it back.
struct SnapshotDto {
    std::string json;  // the compact document
    std::string etag;  // the stored snapshot's version tag
    std::string updatedAtUtc;

    TESSERA_FIELDS(json, etag, updatedAtUtc)
    bool operator==(const SnapshotDto&) const = default;
};

// The server's answer to storing a snapshot.
struct PutResult {
    bool ok = false;
    std::string etag;  // the new version tag

    TESSERA_FIELDS(ok, etag)
    bool operator==(const PutResult&) const = default;
};

// ISO 8601 in UTC with seven fractional second digits (100 ns ticks) and a trailing Z:
// "2024-05-01T09:30:05.1234567Z". Finer precision is truncated.
std::string FormatUtcRoundTrip(std::chrono::system_clock::time_point moment);

// Whether the cloud copy stamped `cloudUtc` is newer than the local save stamped `localUtc`
// (empty: no local save yet), comparing moments, not spellings. A cloud time that is not a
// round-trip UTC moment is never newer and is reported as a warning naming `field`.
bool IsCloudCopyNewer(std::string_view cloudUtc, std::string_view localUtc,
                      std::string_view field = "updatedAtUtc");

// The summary of `data` (none: no document) taken at `moment`.
MetaDto MakeMetaDto(const GameSaveData* data, std::chrono::system_clock::time_point moment);
