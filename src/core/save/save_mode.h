#pragma once

// How a checkpoint treats the live run mirror.
enum class SaveMode : int {
    AutoRuntimeIfInRun = 0,  // copy the live run into the document only while a run is in progress
    RuntimeAlways = 1,
    MetaOnly = 2,  // write the document without copying the live run
};
