/*
 * Turns the reward and attachment values of a mail into typed amounts, accepting several JSON
 * shapes. ParseRewards sums amounts by kind in a map, while ParseAttachments passes candidates to
 * Offer and keeps them as a list, in order and with repeated types separate. Both read through the
 * lenient readers of MailService and take only countable amounts, so one bad entry is skipped and
 * the rest still count.
 */
#include <exception>
#include <string>

#include "engine/util/log.h"
#include "engine/util/text.h"
#include "online/mail/mail_service.h"

namespace {

using Value = MailService::Value;
using engine::Log;

constexpr size_t kLoggedValueBytes = 512;

// TextOf and WholeOf adapt the pointer-taking readers to the converter form GetOrDefault expects.
std::optional<std::string> TextOf(const Value& value) {
    return MailService::AsString(&value);
}
std::optional<int64_t> WholeOf(const Value& value) {
    return MailService::TryAsInt64(&value);
}

// A [key, value] pair of a sequence of pairs.
bool IsPair(const Value& value) {
    return value.is_array() && value.size() == 2 && value[0].is_string();
}

// One reward of `kind`, when the amount counts.
void AddReward(std::map<std::string, int32_t>& rewards, const std::string& kind,
               std::optional<int64_t> amount) {
    // Tested before the map is touched, so a skipped reward leaves no entry of 0. It also makes
    // the narrowing below lossless.
    if (kind.empty() || !amount || !MailService::IsCountableAmount(*amount)) return;
    int32_t& total = rewards[kind];
    // A new kind starts at 0. 2147483600 plus 100 stops at 2147483647.
    total = MailService::SaturatingAdd(total, int32_t(*amount));
}

// The amount starts at 0, not none, to tell a missing amount from an unreadable one; Offer logs
// the two differently.
struct Candidate {
    std::string type;
    // None when the value was there but is no whole number within 64 bits.
    std::optional<int64_t> amount = 0;
};

// Reads one attachment, either {"type": "coin", "amount": 5} or [["type", "coin"], ["amount", 5]],
// and appends it to `out` if it passes the checks. Other shapes are logged and dropped.
void Offer(const Value& value, std::vector<MailService::MailAttachment>& out) {
    Candidate candidate;
    if (value.is_object()) {
        candidate.type = MailService::GetOrDefault<std::string>(&value, "type", TextOf, "");
        const Value* amount = nullptr;
        if (MailService::TryGetValue(&value, "amount", amount) && amount && !amount->is_null())
            candidate.amount = MailService::TryAsInt64(amount);
        Log::Info("[MAIL] ParseAttachments: dictionary - type=", candidate.type,
                  ", amount=", candidate.amount ? std::to_string(*candidate.amount) : "?");
    } else if (value.is_array() && !value.empty() && IsPair(value[0])) {
        // Elements that are no pair are passed over, and a repeated key overwrites the earlier
        // value.
        for (const Value& pair : value) {
            if (!IsPair(pair)) continue;
            const std::string& key = pair[0].get_ref<const std::string&>();
            if (engine::EqualsIgnoringCase(key, "type"))
                candidate.type = MailService::AsString(&pair[1]);
            else if (engine::EqualsIgnoringCase(key, "amount"))
                candidate.amount = MailService::TryAsInt64(&pair[1]);
        }
        Log::Info("[MAIL] ParseAttachments: pairs - type=", candidate.type,
                  ", amount=", candidate.amount ? std::to_string(*candidate.amount) : "?");
    } else {
        Log::Info("[MAIL] ParseAttachments: candidate type = ", engine::JsonTypeName(value));
        return;
    }

    if (!candidate.amount) {
        Log::Warning("[MAIL] ParseAttachments: skipped type=", candidate.type,
                     ": the amount is not a whole number within 64 bits");
        return;
    }
    int64_t amount = *candidate.amount;
    // Zero is caught here, ahead of the range test, so a missing amount gives an information line
    // while a negative or too large one gives a warning.
    if (candidate.type.empty() || amount == 0) {
        Log::Info("[MAIL] ParseAttachments: 추가 실패 - type=", candidate.type,
                  ", amount=", amount);
        return;
    }
    if (!MailService::IsCountableAmount(amount)) {
        Log::Warning("[MAIL] ParseAttachments: skipped type=", candidate.type, ", amount=", amount,
                     ": an amount counts from 1 to ", MailService::kMaxAmount);
        return;
    }
    out.push_back({candidate.type, int32_t(amount)});
    Log::Info("[MAIL] ParseAttachments: 추가됨 - type=", candidate.type, ", amount=", amount);
}

}  // namespace

// Accepts {"coin": 100}, [{"type": "coin", "amount": 100}] and [[["coin", 100], ["gem", 5]]].
// Anything else yields an empty map.
std::map<std::string, int32_t> MailService::ParseRewards(const Value* raw) {
    std::map<std::string, int32_t> rewards;
    if (!raw || raw->is_null()) return rewards;
    if (raw->is_object()) {
        for (const auto& [kind, amount] : raw->items())
            AddReward(rewards, kind, TryAsInt64(&amount));
    } else if (raw->is_array()) {
        for (const Value& element : *raw) {
            if (element.is_object()) {
                std::string kind = GetOrDefault<std::string>(&element, "type", TextOf, "");
                AddReward(rewards, kind, GetOrDefault<int64_t>(&element, "amount", WholeOf, 0));
            } else if (element.is_array()) {
                // Pairs are expected one level down, inside an inner array. In a flat [["coin",
                // 100]] the inner elements are "coin" and 100, neither of them a pair, so nothing
                // is added.
                for (const Value& pair : element)
                    if (IsPair(pair))
                        AddReward(rewards, pair[0].get<std::string>(), TryAsInt64(&pair[1]));
            }
        }
    }
    return rewards;
}

std::vector<MailService::MailAttachment> MailService::ParseAttachments(const Value* raw) {
    std::vector<MailAttachment> attachments;
    if (!raw || raw->is_null()) {
        Log::Info("[MAIL] ParseAttachments: raw is null");
        return attachments;
    }
    Log::Info("[MAIL] ParseAttachments: raw type = ", engine::JsonTypeName(*raw),
              ", value = ", engine::Excerpt(raw->dump(), kLoggedValueBytes));
    // An array that begins with a pair is itself one attachment in pair form; other arrays are
    // lists of attachments. An empty array takes the list branch and adds nothing.
    if (raw->is_array() && !(raw->size() > 0 && IsPair((*raw)[0]))) {
        Log::Info("[MAIL] ParseAttachments: JSON array, Count=", raw->size());
        // The try surrounds the whole loop: an exception ends the reading, but attachments already
        // added are kept.
        try {
            for (size_t i = 0; i < raw->size(); ++i)
                Offer((*raw)[i], attachments);
        } catch (const std::exception& e) {
            Log::Warning("[MAIL] ParseAttachments: parsing the array failed: ", e.what());
        }
    } else {
        Log::Info("[MAIL] ParseAttachments: 단일 객체");
        try {
            Offer(*raw, attachments);
        } catch (const std::exception& e) {
            Log::Warning("[MAIL] ParseAttachments: parsing the object failed: ", e.what());
        }
    }
    Log::Info("[MAIL] ParseAttachments: 최종 결과 - ", attachments.size(), "개");
    return attachments;
}
