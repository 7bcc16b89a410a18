#pragma once

namespace engine {

// Ctrl-C and `kill` end the run through the normal quit path (so saves and logs are
// flushed) instead of killing the process mid-frame. The handlers only raise a flag;
// each platform's PollEvents turns it into a Quit event.
void InstallQuitSignalHandlers();

// True once per received SIGINT/SIGTERM (reads and clears the flag).
bool TakeQuitSignal();

}  // namespace engine
