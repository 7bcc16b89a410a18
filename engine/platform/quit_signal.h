#pragma once

namespace engine {

// Ctrl-C, `kill`, a closing terminal (SIGHUP) and SIGQUIT end the run through the normal
// quit path (so saves and logs are flushed) instead of killing the process mid-frame. The
// handlers only raise a flag; each platform's PollEvents turns it into a Quit event.
//
// Also ignores SIGPIPE and SIGXFSZ, so a closed pipe or a file size limit makes the write
// fail with its error (and the caller keep what it had) instead of killing the process.
// A SIGHUP already ignored when the program starts (`nohup`) stays ignored. The quit
// signals are unblocked, so one sent before the handlers existed is taken now.
//
// Safe to call more than once; call it before anything slow (content loading), so a
// signal in the first frames still ends through the quit path.
void InstallQuitSignalHandlers();

// True once per received quit signal (reads and clears the flag).
bool TakeQuitSignal();

}  // namespace engine
