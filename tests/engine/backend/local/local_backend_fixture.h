#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/local/local_backend.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {

// A headless runtime (1/64 s frames) and a local backend whose database lives in this test's
// own temporary folder.
class LocalBackendFixture : public ::testing::Test {
  protected:
    TempFolder folder;
    NullPlatform platform;
    Runtime runtime{platform};
    // After the runtime, so it goes first.
    std::unique_ptr<LocalBackend> backend = MakeBackend();

    LocalBackendOptions Options() const { return {folder / kLocalBackendFileName, 0}; }
    std::unique_ptr<LocalBackend> MakeBackend() {
        return std::make_unique<LocalBackend>(runtime, Options());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }

    // Runs frames until the task completes (at most `maxFrames`). A backend answer must never
    // be there already when the call returns.
    template <class T>
    BackendResult<T> Await(const BackendTask<T>& task, int maxFrames = 256) {
        EXPECT_FALSE(task.IsDone()) << "answered inside the call";
        for (int i = 0; i < maxFrames && !task.IsDone(); ++i)
            runtime.RunFrame();
        if (!task.IsDone()) {
            ADD_FAILURE() << "no answer within " << maxFrames << " frames";
            return BackendResult<T>::Failure(BackendErrorKind::Timeout, "the test gave up");
        }
        return task.Get();
    }

    void InitializeAndSignIn(LocalBackend& target) {
        ASSERT_TRUE(folder.Made());
        BackendResult<void> initialized = Await(target.InitializeAsync());
        ASSERT_TRUE(initialized.ok()) << initialized.error().message;
        BackendResult<std::string> signedIn = Await(target.SignInAnonymouslyAsync());
        ASSERT_TRUE(signedIn.ok()) << signedIn.error().message;
    }
    void InitializeAndSignIn() { InitializeAndSignIn(*backend); }
};

}  // namespace engine::testing
