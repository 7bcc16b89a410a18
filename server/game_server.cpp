/*
 * Adds the save, notice and mail modules to the local backend, handing over ownership of each
 * through its unique_ptr.
 */
#include "server/game_server.h"

#include <memory>

#include "server/mail_module.h"
#include "server/notice_module.h"
#include "server/save_module.h"

namespace server {

void InstallGameServer(engine::LocalBackend& backend) {
    backend.AddModule(std::make_unique<SaveModule>());
    backend.AddModule(std::make_unique<NoticeModule>());
    backend.AddModule(std::make_unique<MailModule>());
}

}  // namespace server
