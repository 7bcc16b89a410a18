/*
 * Turns game events into named attribute sets whose path ends in memory. The typed event methods
 * build a string-keyed map and pass it to Send, which overwrites one static name and attribute
 * pair, so only the latest event can be read back. SendCustom stays off that path and leaves the
 * pair as it was. The manager half starts nothing and just writes prefixed log lines.
 */
#include "online/analytics/singular_attribution.h"

#include "engine/util/log.h"

namespace OutGame::MMP {

void SingularAttributionManager::Configure(const void*, bool, int, float, bool) {}
// The answer is false whatever the argument, in step with IsInitialized.
bool SingularAttributionManager::Initialize(bool) {
    return false;
}
void SingularAttributionManager::UpdatePushToken(const std::string&) {}

// suppressWarnings mutes this line only; LogError writes regardless.
void SingularAttributionManager::LogDebug(const std::string& message) {
    if (!suppressWarnings) engine::Log::Info(LogPrefix, " ", message);
}

void SingularAttributionManager::LogError(const std::string& message) {
    engine::Log::Error(LogPrefix, " ", message);
}

void SingularEventManager::Login(bool success, const std::string& registrationMethod) {
    // A plain int converts to double as well, so int64_t is spelled out to fix the variant's
    // alternative. Login(true, "") stores just sng_attr_success = 1.
    Attributes a{{"sng_attr_success", int64_t{BoolToInt(success)}}};
    if (!registrationMethod.empty()) a["sng_attr_registration_method"] = registrationMethod;
    Send("sng_login", a);
}
void SingularEventManager::CompleteRegistration(const std::string& registrationMethod) {
    Send("sng_complete_registration", {{"sng_attr_registration_method", registrationMethod}});
}
void SingularEventManager::TutorialComplete(bool success, const std::string& tutorialId) {
    Send("sng_tutorial_complete",
         {{"sng_attr_success", int64_t{BoolToInt(success)}}, {"sng_attr_tutorial_id", tutorialId}});
}
void SingularEventManager::LevelAchieved(int level) {
    Send("sng_level_achieved", {{"sng_attr_level", int64_t{level}}});
}
void SingularEventManager::AchievementUnlocked(const std::string& achievementId) {
    Send("sng_achievement_unlocked", {{"sng_attr_achievement_id", achievementId}});
}
void SingularEventManager::SpentCredits(const std::string& currency, double amount,
                                        const std::string& item) {
    Attributes a{{"currency", currency}, {"amount", amount}};
    // An empty item leaves its key out instead of storing an empty string.
    if (!item.empty()) a["item"] = item;
    Send("sng_spent_credits", a);
}
void SingularEventManager::Purchase(const std::string& transactionId, double price, int quantity) {
    Send("sng_ecommerce_purchase", {{"sng_attr_transaction_id", transactionId},
                                    {"sng_attr_item_price", price},
                                    {"sng_attr_quantity", int64_t{quantity}}});
}
void SingularEventManager::StartTrial(const std::string& subscriptionId) {
    Send("sng_start_trial", {{"sng_attr_subscription_id", subscriptionId}});
}
void SingularEventManager::Subscribe(const std::string& subscriptionId) {
    Send("sng_subscribe", {{"sng_attr_subscription_id", subscriptionId}});
}
void SingularEventManager::Rate(bool success, double rating) {
    Attributes a{{"sng_attr_success", int64_t{BoolToInt(success)}}};
    // Zero or below counts as no rating: Rate(true, 0) stores only the success flag, Rate(true,
    // 4.5) adds 4.5.
    if (rating > 0) a["sng_attr_rating"] = rating;
    Send("sng_rate", a);
}
void SingularEventManager::Share(const std::string& contentId, const std::string& contentType,
                                 const std::string& content) {
    Send("sng_share", {{"sng_attr_content_id", contentId},
                       {"sng_attr_content_type", contentType},
                       {"sng_attr_content", content}});
}
void SingularEventManager::Invite(const Attributes& attributes) {
    Send("sng_invite", attributes);
}
void SingularEventManager::Update(const std::string& newVersion) {
    Send("sng_update", {{"sng_attr_new_version", newVersion}});
}

void SingularEventManager::Send(const std::string& eventName, const Attributes& attributes) {
    lastEventName = eventName;
    // Replaced whole, so no key of an earlier event lingers.
    lastAttributes = attributes;
}

// The attributes are ignored, and only an empty name leaves a trace, in the log.
void SingularEventManager::SendCustom(const std::string& eventName, const Attributes&) {
    if (eventName.empty())
        engine::Log::Warning("[SingularEvent] eventName 이 비어 있어 전송을 건너뜁니다.");
}

}  // namespace OutGame::MMP
