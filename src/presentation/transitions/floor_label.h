#pragma once

#include <string>
#include <string_view>

#include "engine/util/result.h"

// Fills a label pattern such as "B{0}" with one number, the way designers write them:
// "{0}" is the number, "{{" and "}}" are literal braces. A pattern that names any other
// argument, or has a lone brace, is an error saying what is wrong.
engine::Result<std::string> FormatWithOneNumber(std::string_view pattern, int number);
