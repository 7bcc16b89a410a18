#include "server/game_server.h"

#include <memory>

#include "server/save_module.h"

namespace server {

void InstallGameServer(engine::LocalBackend& backend) {
    backend.AddModule(std::make_unique<SaveModule>());
}

}  // namespace server
