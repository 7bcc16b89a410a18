#pragma once

#include "core/data/stage_data.h"

// What chapter progression asks of the stage builder, which places the room templates of
// a stage. The builder provides it through GameServices when it wakes; until one exists
// the chapter manager logs the build it skips.
class IChapterStageBuilder {
  public:
    virtual ~IChapterStageBuilder() = default;
    virtual void Clear() = 0;
    virtual void BuildStageFromSave(const StageData& stage) = 0;
};
