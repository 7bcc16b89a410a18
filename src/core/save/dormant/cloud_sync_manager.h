#pragma once

#include <memory>
#include <queue>
#include <string>

#include "core/save/dormant/web_poster.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

// A queue of progress commands bound for a web endpoint. Dormant: its one entry point is
// switched off in this build and nothing starts the flush, so no command is ever sent. The
// fields of a periodic flush (nextFlushAt, FlushInterval) are kept for when it is switched on;
// nothing reads them.
class CloudSyncManager : public engine::Component {
  public:
    struct PendingCmd {
        std::string type;  // the last path segment of the command
        std::string json;  // the request body
    };

    static constexpr float FlushInterval = 10.0f;  // seconds

    CloudSyncManager() = default;
    // `endpointBase` is the address the "progress/<type>" paths hang from, e.g.
    // "https://host/api/"; a missing final '/' is added.
    CloudSyncManager(std::shared_ptr<IWebPoster> poster, std::string endpointBase);

    std::queue<PendingCmd> queue;
    float nextFlushAt = 0;
    std::shared_ptr<IWebPoster> poster;
    std::string endpointBase;

    // Would queue a move from floor `from` to floor `to` of a chapter's stage; switched off in
    // this build: logs that and queues nothing.
    void EnqueueAdvanceFloor(int chap, int stageIdx, int from, int to);

    // Sends the queued commands in order, one at a time: each one leaves the queue only once
    // the server took it. On a failure it waits 2 s (scaled) and stops with that command still
    // first in the queue. Without a poster or an endpoint it warns and sends nothing.
    engine::Routine FlushCoroutine();

    // endpointBase + "progress/" + type.
    std::string ProgressUrl(const std::string& type) const;
};
