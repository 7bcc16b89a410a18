#pragma once

#include <filesystem>
#include <string>

#include "engine/util/result.h"

namespace engine {

class OnlineServices;
class LocalAnalytics;

// A services file scripts the local stand-ins for a run (`--services FILE`), e.g.
//
//   { "signIn": { "Guest": { "outcome": "failure", "message": "Network down",
//                            "delaySeconds": 0.5 } },
//     "social": { "outcome": "never" },
//     "analytics": { "dependency": "UnavailableMissing", "delaySeconds": 0.2 },
//     "ads": { "fillRate": 0.5, "seed": 7, "loadDelaySeconds": 0.5, "presentFailures": 1 } }
//
// signIn outcomes: "success", "failure", "cancelled"; each provider (Guest, Google, Apple,
// Debug) takes its default from here, or with "times": N (1 to 1000) only its next N
// sign-ins answer so and the later ones succeed. social outcomes: "complete", "hidden",
// "completeThenHidden", "never", "refuse". analytics dependency: "faulted", "cancelled" or a
// dependency status name ("Available", "UnavailableMissing", ...). ads (the simulated ad
// network, every field optional): "initialize" "complete" or "never" after "delaySeconds";
// "configuration" "accept" or "refuse"; "fillRate" 0 to 1 drawn from "seed"; "loadDelaySeconds";
// the next "loadFailures" loads fail with "loadFailureMessage" and the next "presentFailures"
// shows with "presentFailureMessage"; "closeAfterSeconds" closes a shown full-screen ad by
// itself; "rewardSeconds" before a rewarded ad's reward; "paid": { "valueMicros",
// "currencyCode", "precision" } of each impression. Unknown fields and values are errors
// naming the file and the field.
Result<void> ApplyServicesFile(const std::filesystem::path& file, OnlineServices& services,
                               LocalAnalytics* analytics);

}  // namespace engine
