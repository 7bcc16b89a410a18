#pragma once

#include <functional>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/core/task.h"

// The sign-in layer's part in getting the cloud ready. The save layer sits below sign-in, so
// sign-in hands it one operation here: the backend player of the current session, awaited
// before the anonymous sign-in that serves runs without a session. The operation answers an
// empty task when no session exists; its value says nothing the caller needs, the backend's
// own signed-in state is what counts afterwards.
class CloudSession : public engine::RuntimeService {
  public:
    using EnsurePlayer = std::function<engine::Task<bool>()>;

    explicit CloudSession(engine::Runtime&) {}

    static void SetEnsurePlayer(EnsurePlayer ensure) {
        engine::Runtime::Current().Service<CloudSession>().ensure_ = std::move(ensure);
    }
    // The session's sign-in at the backend, or an empty task when there is nothing to await.
    static engine::Task<bool> EnsurePlayerOfSession() {
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        auto* self = runtime ? runtime->TryService<CloudSession>() : nullptr;
        if (!self || !self->ensure_) return {};
        return self->ensure_();
    }

  private:
    EnsurePlayer ensure_;
};
