#include "engine/online/services_script.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/online/local_analytics.h"
#include "engine/online/online_services.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct Reader {
    std::string file;
    std::string error;

    bool Fail(const std::string& field, const std::string& problem) {
        if (error.empty()) error = file + ": " + field + ": " + problem;
        return false;
    }
    bool Object(const Json& json, const std::string& field) {
        return json.is_object() || Fail(field, "must be an object");
    }
    bool Known(const Json& json, const std::string& field,
               std::initializer_list<const char*> keys) {
        for (const auto& [key, value] : json.items()) {
            bool known = false;
            for (const char* k : keys)
                known = known || key == k;
            if (!known) return Fail(field + "." + key, "unknown field");
        }
        return true;
    }
    bool Delay(const Json& json, const std::string& field, double& out) {
        auto it = json.find("delaySeconds");
        if (it == json.end()) return true;
        if (!it->is_number() || it->get<double>() < 0)
            return Fail(field + ".delaySeconds", "must be a number of at least 0");
        out = it->get<double>();
        return true;
    }
    bool Text(const Json& json, const std::string& field, const char* key, std::string& out) {
        auto it = json.find(key);
        if (it == json.end()) return true;
        if (!it->is_string()) return Fail(field + "." + key, "must be text");
        out = it->get<std::string>();
        return true;
    }
};

}  // namespace

Result<void> ApplyServicesFile(const std::filesystem::path& path, OnlineServices& services,
                               LocalAnalytics* analytics) {
    Reader r{path.string(), {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error(r.file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) return Error(r.file + ": not a JSON document");
    if (!r.Object(json, "(top)") ||
        !r.Known(json, "(top)", {"_note", "signIn", "social", "analytics"}))
        return Error(r.error);

    if (auto signIn = json.find("signIn"); signIn != json.end()) {
        if (!r.Object(*signIn, "signIn")) return Error(r.error);
        for (const auto& [provider, script] : signIn->items()) {
            const std::string field = "signIn." + provider;
            if (provider != "Guest" && provider != "Google" && provider != "Apple" &&
                provider != "Debug")
                return Error(r.file + ": " + field + ": unknown provider");
            if (!r.Object(script, field) ||
                !r.Known(script, field, {"outcome", "message", "delaySeconds", "times"}))
                return Error(r.error);
            ScriptedSignInProviders::Script s;
            std::string outcome = "success";
            if (!r.Text(script, field, "outcome", outcome) ||
                !r.Text(script, field, "message", s.answer.message) ||
                !r.Delay(script, field, s.delaySeconds))
                return Error(r.error);
            if (outcome == "success")
                s.answer.kind = SignInAnswer::Kind::Success;
            else if (outcome == "failure")
                s.answer.kind = SignInAnswer::Kind::Failure;
            else if (outcome == "cancelled")
                s.answer.kind = SignInAnswer::Kind::Cancelled;
            else
                return Error(r.file + ": " + field +
                             ".outcome: must be \"success\", \"failure\" or \"cancelled\"");
            // With "times", only that many sign-ins answer so; the later ones succeed.
            if (auto times = script.find("times"); times != script.end()) {
                if (!times->is_number_integer() || times->get<int64_t>() < 1 ||
                    times->get<int64_t>() > 1000)
                    return Error(r.file + ": " + field +
                                 ".times: must be a whole number from 1 to 1000");
                for (int64_t i = 0; i < times->get<int64_t>(); ++i)
                    services.scriptedSignIn().QueueNext(provider, s);
            } else {
                services.scriptedSignIn().SetDefault(provider, s);
            }
        }
    }

    if (auto social = json.find("social"); social != json.end()) {
        if (!r.Object(*social, "social") ||
            !r.Known(*social, "social", {"outcome", "delaySeconds"}))
            return Error(r.error);
        SimulatedSocialSdk::Script s;
        std::string outcome = "complete";
        if (!r.Text(*social, "social", "outcome", outcome) ||
            !r.Delay(*social, "social", s.delaySeconds))
            return Error(r.error);
        using O = SimulatedSocialSdk::Outcome;
        if (outcome == "complete")
            s.outcome = O::Complete;
        else if (outcome == "hidden")
            s.outcome = O::Hidden;
        else if (outcome == "completeThenHidden")
            s.outcome = O::CompleteThenHidden;
        else if (outcome == "never")
            s.outcome = O::Never;
        else if (outcome == "refuse")
            s.outcome = O::Refuse;
        else
            return Error(r.file +
                         ": social.outcome: must be \"complete\", \"hidden\", "
                         "\"completeThenHidden\", \"never\" or \"refuse\"");
        services.simulatedSocial().SetScript(s);
    }

    if (auto section = json.find("analytics"); section != json.end()) {
        if (!r.Object(*section, "analytics") ||
            !r.Known(*section, "analytics", {"dependency", "delaySeconds"}))
            return Error(r.error);
        DependencyCheck check;
        double delay = 0;
        std::string dependency = "Available";
        if (!r.Text(*section, "analytics", "dependency", dependency) ||
            !r.Delay(*section, "analytics", delay))
            return Error(r.error);
        if (dependency == "faulted") {
            check.kind = DependencyCheck::Kind::Faulted;
        } else if (dependency == "cancelled") {
            check.kind = DependencyCheck::Kind::Cancelled;
        } else {
            bool found = false;
            for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
                auto status = static_cast<DependencyStatus>(i);
                if (DependencyStatusName(status) == dependency) {
                    check.status = status;
                    found = true;
                }
            }
            if (!found)
                return Error(r.file + ": analytics.dependency: unknown value \"" + dependency +
                             "\"");
        }
        if (analytics) analytics->SetDependencyAnswer(check, delay);
    }
    return {};
}

}  // namespace engine
