/*
 * Writes and reads UTC moments as text of a fixed shape. The writer floors a clock value to a tick
 * of 100 ns; the reader checks the shape, parses the whole seconds and adds the fraction as ticks.
 */
#include "engine/util/utc_time.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include <date/date.h>

namespace engine {

namespace {
using Ticks = UtcTicks;
}

std::string FormatUtcRoundTrip(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // Floor, not a cast: a moment before 1970 goes to the earlier tick, and the time of day left
    // after taking off the day stays non-negative.
    const auto ticks = floor<Ticks>(moment);
    const auto day = floor<days>(ticks);
    const year_month_day date(day);
    const hh_mm_ss<Ticks> time(ticks - day);
    char text[48];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()));
    return text;
}

std::optional<UtcMoment> ParseUtcRoundTrip(std::string_view text) {
    // Shape first: date::parse is lenient about field widths, and a stored time of another
    // shape must not be read as some moment by accident.
    auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    static constexpr size_t kDigitsAt[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    // The shortest accepted form is 19 characters of date and time plus Z. This also keeps the
    // fixed indices below, text[19] included, inside the text.
    if (text.size() < 20) return std::nullopt;
    for (size_t i : kDigitsAt)
        if (!digit(i)) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    size_t at = 19;
    std::string_view fraction;
    if (text[at] == '.') {
        size_t start = ++at;
        while (digit(at))
            ++at;
        fraction = text.substr(start, at - start);
        if (fraction.empty() || fraction.size() > 7) return std::nullopt;
    }
    std::string_view zone = text.substr(at);
    if (zone != "Z" && zone != "+00:00") return std::nullopt;

    std::istringstream in{std::string(text.substr(0, 19))};
    date::sys_seconds seconds;
    in >> date::parse("%Y-%m-%dT%H:%M:%S", seconds);
    // Digits in the right places can still spell month 13; the parse refuses that here.
    if (in.fail()) return std::nullopt;
    // The fraction is padded on the right to seven digits: ".5" gives 5000000 ticks, half a
    // second, and no fraction gives 0.
    int64_t ticks = 0;
    for (size_t i = 0; i < 7; ++i)
        ticks = ticks * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    return std::chrono::time_point_cast<Ticks>(seconds) + Ticks(ticks);
}

}  // namespace engine
