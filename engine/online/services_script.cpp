#include "engine/online/services_script.h"

#include <cstdint>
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

    // Keeps only the first problem and returns false, so a check can end in "return Fail(...)". A
    // fillRate of 2 in run.json gives "run.json: ads.fillRate: must be a number from 0 to 1".
    bool Fail(const std::string& field, const std::string& problem) {
        if (error.empty()) error = file + ": " + field + ": " + problem;
        return false;
    }
    bool Object(const Json& json, const std::string& field) {
        return json.is_object() || Fail(field, "must be an object");
    }
    // Callers run Object first, so json is an object here and its items have field names. Stops at
    // the first name that is not in keys.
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
    // An absent key is no error and leaves out untouched, so what the caller put there serves as
    // the default. Text, Number and Whole keep the same rule.
    bool Delay(const Json& json, const std::string& field, double& out) {
        auto it = json.find("delaySeconds");
        if (it == json.end()) return true;
        // The type test has to come first, because get<double>() throws on a value such as a
        // string.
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

// Stream formatting drops trailing zeros, so a limit of 1 reads "1" in a message where
// std::to_string would give "1.000000".
std::string Plain(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Both limits are allowed values. The negated range test would also refuse a NaN, for which each
// comparison is false.
bool Number(Reader& r, const Json& json, const std::string& field, const char* key, double low,
            double high, double& out) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_number() || !(it->get<double>() >= low && it->get<double>() <= high))
        return r.Fail(field + "." + key,
                      "must be a number from " + Plain(low) + " to " + Plain(high));
    out = it->get<double>();
    return true;
}

// Takes only numbers written as integers: 3 passes, while 3.0 is parsed as floating point and
// refused. Both limits are allowed values.
bool Whole(Reader& r, const Json& json, const std::string& field, const char* key, int64_t low,
           int64_t high, int64_t& out) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high)
        return r.Fail(field + "." + key, "must be a whole number from " + std::to_string(low) +
                                             " to " + std::to_string(high));
    out = it->get<int64_t>();
    return true;
}

// s arrives holding the current script, and most absent fields keep its values. Fields are written
// into s as they are read, so on false it may be half changed and the caller must drop it.
bool ReadAds(Reader& r, const Json& ads, SimulatedAdNetwork::Script& s) {
    if (!r.Object(ads, "ads") ||
        !r.Known(ads, "ads",
                 {"initialize", "delaySeconds", "configuration", "fillRate", "seed",
                  "loadDelaySeconds", "loadFailures", "loadFailureMessage", "presentFailures",
                  "presentFailureMessage", "closeAfterSeconds", "rewardSeconds", "paid"}))
        return false;
    // These two start from fixed words instead of from s, so an "ads" section without them sets
    // initialize back to "complete" and configuration back to "accept".
    std::string initialize = "complete", configuration = "accept";
    constexpr double kLong = 86400;
    // Whole writes int64_t, so the script's integers are widened here and cast back once checked.
    // The limits passed to Whole keep the casts exact: seed, for one, cannot pass UINT32_MAX.
    int64_t seed = s.seed, loadFailures = s.loadFailures, presentFailures = s.presentFailures,
            rewardSeconds = s.rewardSeconds;
    // -1 stands for no automatic close. The file cannot give it, since the lowest accepted value
    // is 0.
    double close = s.closeAfterSeconds.value_or(-1);
    if (!r.Text(ads, "ads", "initialize", initialize) || !r.Delay(ads, "ads", s.initDelaySeconds) ||
        !r.Text(ads, "ads", "configuration", configuration) ||
        !Number(r, ads, "ads", "fillRate", 0, 1, s.fillRate) ||
        !Whole(r, ads, "ads", "seed", 0, UINT32_MAX, seed) ||
        !Number(r, ads, "ads", "loadDelaySeconds", 0, kLong, s.loadDelaySeconds) ||
        !Whole(r, ads, "ads", "loadFailures", 0, 1000, loadFailures) ||
        !r.Text(ads, "ads", "loadFailureMessage", s.loadFailureMessage) ||
        !Whole(r, ads, "ads", "presentFailures", 0, 1000, presentFailures) ||
        !r.Text(ads, "ads", "presentFailureMessage", s.presentFailureMessage) ||
        !Number(r, ads, "ads", "closeAfterSeconds", 0, kLong, close) ||
        !Whole(r, ads, "ads", "rewardSeconds", 0, 3600, rewardSeconds))
        return false;
    if (initialize != "complete" && initialize != "never")
        return r.Fail("ads.initialize", "must be \"complete\" or \"never\"");
    if (configuration != "accept" && configuration != "refuse")
        return r.Fail("ads.configuration", "must be \"accept\" or \"refuse\"");
    s.initializeAnswers = initialize == "complete";
    s.configurationFails = configuration == "refuse";
    s.seed = static_cast<uint32_t>(seed);
    s.loadFailures = static_cast<int>(loadFailures);
    s.presentFailures = static_cast<int>(presentFailures);
    s.rewardSeconds = static_cast<int>(rewardSeconds);
    // Still -1 means neither the script nor the file set a time, and the optional stays empty. A 0
    // from the file is a real value and is stored.
    if (close >= 0) s.closeAfterSeconds = close;
    if (auto paid = ads.find("paid"); paid != ads.end()) {
        if (!r.Object(*paid, "ads.paid") ||
            !r.Known(*paid, "ads.paid", {"valueMicros", "currencyCode", "precision"}))
            return false;
        int64_t micros = s.paid.valueMicros;
        // Starting from the current precision's name lets an absent "precision" match itself in
        // the loop below. With only "valueMicros" given, currency and precision stay as they were.
        std::string precision = AdPrecisionName(s.paid.precision);
        if (!Whole(r, *paid, "ads.paid", "valueMicros", 0, INT64_MAX, micros) ||
            !r.Text(*paid, "ads.paid", "currencyCode", s.paid.currencyCode) ||
            !r.Text(*paid, "ads.paid", "precision", precision))
            return false;
        s.paid.valueMicros = micros;
        bool found = false;
        // The spelling must match a name exactly, case included.
        for (AdPrecision p : {AdPrecision::Unknown, AdPrecision::Estimated,
                              AdPrecision::PublisherProvided, AdPrecision::Precise})
            if (precision == AdPrecisionName(p)) {
                s.paid.precision = p;
                found = true;
            }
        if (!found)
            return r.Fail("ads.paid.precision",
                          "must be \"Unknown\", \"Estimated\", \"PublisherProvided\" or "
                          "\"Precise\"");
    }
    return true;
}

}  // namespace

Result<void> ApplyServicesFile(const std::filesystem::path& path, OnlineServices& services,
                               LocalAnalytics* analytics) {
    Reader r{path.string(), {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error(r.file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off, so bad text, an empty file included, comes
    // back as a discarded value.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) return Error(r.file + ": not a JSON document");
    // "_note" is accepted but never read, which leaves room for a remark in the file.
    if (!r.Object(json, "(top)") ||
        !r.Known(json, "(top)", {"_note", "signIn", "social", "analytics", "ads"}))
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
            // Built afresh for each provider: omitted fields take the defaults of Script and
            // "success", not the values of a script set earlier.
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
                // Queues separate copies behind those already waiting. With "times": 2 the next
                // two sign-ins use them up, and the provider's default is left as it is.
                for (int64_t i = 0; i < times->get<int64_t>(); ++i)
                    services.scriptedSignIn().QueueNext(provider, s);
            } else {
                // Without "times" the script becomes the default, used whenever the provider's
                // queue is empty.
                services.scriptedSignIn().SetDefault(provider, s);
            }
        }
    }

    if (auto social = json.find("social"); social != json.end()) {
        if (!r.Object(*social, "social") ||
            !r.Known(*social, "social", {"outcome", "delaySeconds"}))
            return Error(r.error);
        // Also starts afresh, so a "social" section replaces the whole script: without
        // "delaySeconds" an earlier delay is not kept.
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
        // These two words choose how the check ends and are tested before the status names. A
        // status name leaves check.kind at its initial value.
        if (dependency == "faulted") {
            check.kind = DependencyCheck::Kind::Faulted;
        } else if (dependency == "cancelled") {
            check.kind = DependencyCheck::Kind::Cancelled;
        } else {
            bool found = false;
            // Relies on the statuses being numbered without gaps from 0, with UnavailableOther
            // last. One added after it would be refused as unknown.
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
        // Without a LocalAnalytics the section is still checked in full, so a mistake in it is
        // reported either way.
        if (analytics) analytics->SetDependencyAnswer(check, delay);
    }

    if (auto section = json.find("ads"); section != json.end()) {
        // Works on a copy of the current script, which is installed only if the whole section
        // passes. A file with just "fillRate" therefore keeps the current seed.
        SimulatedAdNetwork::Script s = services.simulatedAds().script();
        if (!ReadAds(r, *section, s)) return Error(r.error);
        services.simulatedAds().SetScript(std::move(s));
    }
    return {};
}

}  // namespace engine
