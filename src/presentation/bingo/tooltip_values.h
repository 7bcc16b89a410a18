#pragma once

#include <string>

// A number as the blessing texts print it: at most two decimals, no trailing zeros, so float
// sums read as a person wrote them (0.1 + 0.05 as a percentage is "15", not "15.000001").
std::string FormatTooltipValue(double value);
