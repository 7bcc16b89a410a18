#pragma once

#include "engine/util/json_record.h"

// The run summary's "audio": the music state and the manager's sources (clip, volume,
// playing), every group's level in dB with its mute, and the sounds started (game time,
// clip, source) as the null backend recorded them. Null without a sound manager.
engine::Json DescribeAudio();
