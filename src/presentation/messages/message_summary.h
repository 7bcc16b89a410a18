#pragma once

#include "engine/util/json_record.h"

// The world texts on screen at this moment, for the run summary, in the order they were
// shown: each `{text, persistent, anchor}` (the whole text, not what its typewriter has
// typed yet; `anchor` the object it stands over, null for one shown at a place). Null
// without a message manager.
engine::Json DescribeWorldMessages();
