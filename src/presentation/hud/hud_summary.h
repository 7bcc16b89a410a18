#pragma once

#include "engine/util/json_record.h"

// What the HUD shows at this moment, for the run summary: `hearts` (each shown icon's
// sprite), `energyAlphas` (the alpha each shown energy icon fades to), `stats` and
// `currencies` (the texts of their labels). Null without a HUD.
engine::Json DescribeHud();
