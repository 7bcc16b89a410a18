#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/online/push_service.h"
#include "engine/platform/input_event.h"
#include "engine/util/result.h"

namespace engine {

class NullPlatform;

// Bounds on what a replay may be: hours of dense input fit well inside them, and a device or
// a binary file named by mistake is refused instead of read without end.
inline constexpr size_t kReplayMaxFileBytes = 4 * 1024 * 1024;
inline constexpr size_t kReplayMaxLineBytes = 4 * 1024;

// Timed input for headless runs: one event per line, "<seconds> <event> <args>".
//
//   # comments run from '#' to the end of the line; blank lines are skipped
//   0.50 key W down                 key down|up, names as KeyFromName ("W", "Up", "Enter")
//   0.75 key W up
//   1.00 button South down          gamepad button down|up ("South", "DpadUp", "Start")
//   1.20 axis LeftX 0.8             gamepad axis value in -1..1, y up ("LeftY", "RightX")
//   1.30 gamepad connected          gamepad connected|disconnected
//   1.40 pointer down 640 360       pointer down|up|move <x> <y> [id], window pixels, y down;
//                                   id 0 (the mouse) unless given
//   1.50 focus off                  window focus on|off
//   1.60 pause on                   app pause on|off
//   2.00 quit
//   2.50 push tessera://mail/3 New mail | A reward arrived
//                                   a push notification: its link ("-" for none), its
//                                   title and, after a "|", its body; the words keep their
//                                   case and are joined by single spaces
//
// Times are seconds from the start of the run, and must not decrease from one line to
// the next: a script is read top to bottom as a timeline, and a line out of order is
// far more likely a typo than a wish. Equal times keep file order. Words and names are
// matched ignoring case. Every error names the source and the line: "run.replay:3: ...".
class ReplayScript {
  public:
    struct Entry {
        double time = 0;
        PlatformEvent event;
        int line = 0;  // 1-based line of the source
    };

    static Result<ReplayScript> Parse(std::string_view text, std::string_view sourceName);
    // Reads the file and parses it with the path as the source name. Only a regular file of
    // at most kReplayMaxFileBytes is read; anything else is an error, never a wait.
    static Result<ReplayScript> Load(const std::filesystem::path& file);

    // A push notification line, handed to the push service rather than to the platform.
    struct Push {
        double time = 0;
        PushNotification notification;
        int line = 0;
    };

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Push>& pushes() const { return pushes_; }
    // The time of the last event (0 for an empty script).
    double duration() const { return entries_.empty() ? 0.0 : entries_.back().time; }

    // Queues every event on the platform at its time (QueueEvent).
    void ScheduleOn(NullPlatform& platform) const;

  private:
    std::vector<Entry> entries_;
    std::vector<Push> pushes_;
};

}  // namespace engine
