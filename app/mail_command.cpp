#include "app/mail_command.h"

#include <memory>
#include <ostream>

#include "app/run_paths.h"
#include "core/save/cloud_backend.h"
#include "engine/backend/local/local_backend.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "online/mail/mailbox_manager.h"
#include "server/game_server.h"

namespace tessera {

namespace {

constexpr const char* kMailUsage =
    "usage: tessera mail global|personal --subject S --body B --data-dir D\n";
// The local backend answers within a few frames; this only bounds a call that never does.
constexpr int kMaxFrames = 64 * 60;

struct MailRequest {
    bool global = true;
    std::string subject;
    std::string body;
    std::string dataDir;
};

std::string ParseMailRequest(const std::vector<std::string>& args, MailRequest& request) {
    if (args.size() < 2 || (args[1] != "global" && args[1] != "personal"))
        return "'mail' needs 'global' or 'personal'";
    request.global = args[1] == "global";
    bool subject = false, body = false, dataDir = false;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string* target = nullptr;
        bool* seen = nullptr;
        if (arg == "--subject") {
            target = &request.subject;
            seen = &subject;
        } else if (arg == "--body") {
            target = &request.body;
            seen = &body;
        } else if (arg == "--data-dir") {
            target = &request.dataDir;
            seen = &dataDir;
        } else {
            return "unknown option '" + arg + "' of 'mail'";
        }
        if (i + 1 >= args.size()) return arg + " needs a value";
        *target = args[++i];
        *seen = true;
    }
    if (!subject || !body || !dataDir) return "'mail' needs --subject, --body and --data-dir";
    if (request.dataDir.empty()) return "--data-dir needs a folder";
    return "";
}

template <class T>
bool RunUntilDone(engine::Runtime& runtime, const engine::Task<T>& task) {
    for (int i = 0; i < kMaxFrames && !task.IsDone(); ++i)
        runtime.RunFrame();
    return task.IsDone();
}

}  // namespace

std::optional<int> RunMailCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err) {
    if (args.empty() || args[0] != "mail") return std::nullopt;
    MailRequest request;
    if (std::string problem = ParseMailRequest(args, request); !problem.empty()) {
        err << "tessera: " << problem << "\n" << kMailUsage;
        return 2;
    }
    const std::filesystem::path folder = request.dataDir;
    if (std::string problem = PrepareDataFolder(folder); !problem.empty()) {
        err << "tessera: " << problem << "\n";
        return 2;
    }
    const char* kind = request.global ? "global" : "personal";
    int exitCode = 0;
    engine::Application::Configure(folder);
    {
        engine::NullPlatform platform;
        engine::Runtime runtime(platform);
        auto backend = std::make_unique<engine::LocalBackend>(
            runtime, engine::LocalBackendOptions{folder / engine::kLocalBackendFileName, 0});
        server::InstallGameServer(*backend);
        CloudBackend::Set(backend.get());
        auto& mailbox = runtime.CreateGameObject("MailboxManager").AddComponent<MailboxManager>();

        engine::BackendTask<void> ready = mailbox.InitializeAsync();
        if (!RunUntilDone(runtime, ready) || !ready.Get()) {
            err << "tessera: mail " << kind << ": the backend did not sign in"
                << (ready.IsDone() ? ": " + ready.Get().error().message : std::string()) << "\n";
            exitCode = 1;
        } else {
            out << "player " << backend->PlayerId() << "\n";
            engine::BackendTask<std::string> reply =
                request.global ? mailbox.Admin_CreateGlobalMail(request.subject, request.body)
                               : mailbox.GrantPersonalMail(request.subject, request.body);
            if (!RunUntilDone(runtime, reply)) {
                err << "tessera: mail " << kind << ": no answer from the server\n";
                exitCode = 1;
            } else if (!reply.Get()) {
                const engine::BackendError& error = reply.Get().error();
                err << "tessera: mail " << kind << " refused (" << engine::ToString(error.kind)
                    << "): " << error.message << "\n";
                exitCode = 1;
            } else {
                out << reply.Get().value() << "\n";
            }
        }
        runtime.Shutdown();
        CloudBackend::Set(nullptr);
        backend.reset();
    }
    engine::Application::Reset();
    return exitCode;
}

}  // namespace tessera
