#include "engine/backend/local/utc_timestamp.h"

#include <cstdint>
#include <cstdio>

namespace engine {

std::string FormatUtcTimestamp(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // Ticks of 100 ns, the unit of the seven fraction digits.
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    auto ticks = floor<Ticks>(moment.time_since_epoch());
    auto day = floor<days>(ticks);
    year_month_day date{sys_days{day}};
    auto inDay = ticks - day;
    auto h = floor<hours>(inDay);
    auto m = floor<minutes>(inDay - h);
    auto s = floor<seconds>(inDay - h - m);
    auto fraction = (inDay - h - m - s).count();
    char text[96];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(h.count()), int(m.count()),
                  int(s.count()), static_cast<long long>(fraction));
    return text;
}

std::string UtcTimestampNow() {
    return FormatUtcTimestamp(std::chrono::system_clock::now());
}

}  // namespace engine
