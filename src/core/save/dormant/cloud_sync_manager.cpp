#include "core/save/dormant/cloud_sync_manager.h"

#include <utility>

#include "engine/util/log.h"

CloudSyncManager::CloudSyncManager(std::shared_ptr<IWebPoster> poster_, std::string endpointBase_)
    : poster(std::move(poster_)), endpointBase(std::move(endpointBase_)) {}

void CloudSyncManager::EnqueueAdvanceFloor(int chap, int stageIdx, int from, int to) {
    (void)chap;
    (void)stageIdx;
    (void)from;
    (void)to;
    engine::Log::Info("[CloudSyncManager] TEST_BUILD: EnqueueAdvanceFloor disabled.");
}

std::string CloudSyncManager::ProgressUrl(const std::string& type) const {
    std::string url = endpointBase;
    if (!url.empty() && url.back() != '/') url += '/';
    return url + "progress/" + type;
}

engine::Routine CloudSyncManager::FlushCoroutine() {
    if (queue.empty()) co_return;
    if (!poster || endpointBase.empty()) {
        engine::Log::Warning("[CloudSyncManager] FlushCoroutine: no web poster or endpoint set; ",
                             queue.size(), " command(s) stay queued.");
        co_return;
    }
    while (!queue.empty()) {
        // Copied: the queue may change while the answer is on its way.
        PendingCmd command = queue.front();
        bool taken = false;
        {
            // The request lives for this step only.
            engine::Task<bool> request =
                poster->Post(ProgressUrl(command.type), "application/json", command.json);
            // A poster that could not even make the request counts as a failed send.
            if (request.valid()) taken = co_await request;
        }
        if (!taken) {
            co_await engine::WaitForSeconds(2.0f);
            co_return;
        }
        queue.pop();
    }
}
