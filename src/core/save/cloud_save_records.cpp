/*
 * Makes and compares the time stamps and the short summary that go with a cloud save. Stamps are
 * parsed into moments before they are compared.
 */
#include "core/save/cloud_save_records.h"

#include "engine/util/log.h"
#include "engine/util/utc_time.h"

std::string FormatUtcRoundTrip(std::chrono::system_clock::time_point moment) {
    return engine::FormatUtcRoundTrip(moment);
}

bool IsCloudCopyNewer(std::string_view cloudUtc, std::string_view localUtc,
                      std::string_view field) {
    auto cloud = engine::ParseUtcRoundTrip(cloudUtc);
    // Tested before the empty local stamp, so an unreadable cloud time is refused even on a device
    // without a save.
    if (!cloud) {
        engine::Log::Warning("[CloudSave] the cloud copy's ", field, " \"", cloudUtc,
                             "\" is not a UTC time; the cloud copy is not taken as newer");
        return false;
    }
    if (localUtc.empty()) return true;
    // Equal moments keep the local save.
    auto local = engine::ParseUtcRoundTrip(localUtc);
    // A local stamp we cannot read is our own fault; the cloud copy still needs a real time.
    return !local || *cloud > *local;
}

MetaDto MakeMetaDto(const GameSaveData* data, std::chrono::system_clock::time_point moment) {
    MetaDto dto;
    dto.updatedAtUtc = FormatUtcRoundTrip(moment);
    // Without a document the stamp is still set and the counters keep their defaults.
    if (data) {
        dto.runInProgress = data->meta.runInProgress;
        dto.runCount = data->meta.runCount;
        dto.deathCount = data->meta.deathCount;
        dto.version = data->version;
    }
    return dto;
}
