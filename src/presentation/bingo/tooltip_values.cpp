/*
 * Rounds a number to hundredths, prints it with two decimals and trims the tail, so 2.499 gives
 * "2.5"; infinities and NaN give "0".
 */
#include "presentation/bingo/tooltip_values.h"

#include <cmath>
#include <cstdio>

std::string FormatTooltipValue(double value) {
    if (!std::isfinite(value)) return "0";
    double rounded = std::round(value * 100) / 100;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    // Two decimals are always printed, so the trimming stops at the point: "100.00" ends as "100".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
