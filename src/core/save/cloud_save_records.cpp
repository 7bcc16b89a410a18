#include "core/save/cloud_save_records.h"

#include <cstdio>

std::string FormatUtcRoundTrip(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto ticks = floor<Ticks>(moment);
    const auto day = floor<days>(ticks);
    const year_month_day date(day);
    const hh_mm_ss<Ticks> time(ticks - day);
    char text[40];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()));
    return text;
}

MetaDto MakeMetaDto(const GameSaveData* data, std::chrono::system_clock::time_point moment) {
    MetaDto dto;
    dto.updatedAtUtc = FormatUtcRoundTrip(moment);
    if (data) {
        dto.runInProgress = data->meta.runInProgress;
        dto.runCount = data->meta.runCount;
        dto.deathCount = data->meta.deathCount;
        dto.version = data->version;
    }
    return dto;
}
