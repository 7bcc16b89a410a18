#pragma once

#include "engine/backend/backend.h"
#include "engine/core/runtime.h"

// Where the game finds the backend of this run. The app creates the backend (the local one
// stored in the data folder) and sets it here; tests set their own. Null when there is none.
class CloudBackend : public engine::RuntimeService {
  public:
    explicit CloudBackend(engine::Runtime&) {}
    static engine::Backend* Current() {
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        auto* self = runtime ? runtime->TryService<CloudBackend>() : nullptr;
        return self ? self->backend_ : nullptr;
    }
    static void Set(engine::Backend* backend) {
        engine::Runtime::Current().Service<CloudBackend>().backend_ = backend;
    }

  private:
    engine::Backend* backend_ = nullptr;
};
