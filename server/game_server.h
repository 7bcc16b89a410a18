#pragma once

#include "engine/backend/local/local_backend.h"

namespace server {

// Hosts every server module of the game on the local backend ("save", "NoticeModule"). Call it
// before initializing the backend so the modules open with its store.
void InstallGameServer(engine::LocalBackend& backend);

}  // namespace server
