#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/core/task.h"
#include "engine/util/json_record.h"

// The mail client: the mail records, lenient readers of the loosely typed values a server
// sends, the reward and attachment parsers, and the server operations. In this build the
// server operations are switched off: each logs its "TEST_BUILD" line and answers an empty or
// failed result in a later frame; the records and parsers are complete.
//
// Amounts: a value is read as AsInt64 reads it, and a reward or attachment counts only with
// an amount from 1 to 2^31 - 1 (kMaxAmount); anything else, NaN, infinities and numbers beyond
// 64 bits included, is skipped. Sums of one kind stop at kMaxAmount instead of wrapping.
class MailService {
  public:
    static constexpr int32_t kMaxAmount = 2147483647;

    struct MailAttachment {
        std::string type;
        int32_t amount = 0;
        bool operator==(const MailAttachment&) const = default;
    };

    struct MailItem {
        std::string id;
        std::string subject;
        std::string body;
        bool claimed = false;
        int64_t createdAt = 0;
        int64_t claimedAt = 0;
        // 0 or less: the mail never expires.
        int64_t expiresAt = 0;
        std::string templateId;
        std::vector<MailAttachment> attachments;
    };

    struct ClaimResponse {
        bool ok = false;
        std::string mailId;
        std::map<std::string, int32_t> rewards;
        std::string reason;
    };

    using Value = engine::Json;

    static engine::BackendTask<void> InitializeAsync();
    static engine::Task<std::vector<MailItem>> GetInboxAsync();
    static engine::Task<ClaimResponse> ClaimAsync(const std::string& mailId);
    static engine::Task<int> SyncGlobalMailsAsync();
    static engine::Task<bool> ApplyRewardsAsync(const std::map<std::string, int32_t>& rewards);
    // Forgets the cached start-up and sign-in tasks, so the next start begins anew. Takes the
    // two locks one after the other, never both at once.
    static void ResetInitState();
    static bool HasCachedTasks();

    // ---- lenient readers ----------------------------------------------------------------
    static std::string AsString(const Value* value);
    static bool AsBool(const Value* value);
    // 0 for anything TryAsInt64 cannot read.
    static int64_t AsInt64(const Value* value);
    // A whole number: an integer within 64 bits, a finite double within 64 bits truncated
    // toward zero, or a text holding a whole number; none otherwise.
    static std::optional<int64_t> TryAsInt64(const Value* value);
    // The key itself, then its first letter lower-cased, then upper-cased, then the whole key
    // lower-cased (only when that differs). Case folds for ASCII letters only.
    static bool TryGetValue(const Value* dict, std::string_view key, const Value*& value);
    // `def` when the dictionary is absent, the key missing, the value null or `conv` answers
    // none.
    template <class T>
    static T GetOrDefault(const Value* dict, std::string_view key,
                          const std::function<std::optional<T>(const Value&)>& conv, T def) {
        const Value* found = nullptr;
        if (!TryGetValue(dict, key, found) || !found || found->is_null()) return def;
        std::optional<T> converted = conv(*found);
        return converted ? *converted : def;
    }

    // ---- parsers ------------------------------------------------------------------------
    // Reward kind -> amount, keys compared byte by byte.
    static std::map<std::string, int32_t> ParseRewards(const Value* raw);
    static std::vector<MailAttachment> ParseAttachments(const Value* raw);

    // An amount that counts: 1 .. kMaxAmount.
    static bool IsCountableAmount(int64_t amount) { return amount >= 1 && amount <= kMaxAmount; }
    // a + b, stopping at kMaxAmount.
    static int32_t SaturatingAdd(int32_t a, int32_t b);

    static std::mutex InitializeLock;
    static std::mutex SignInLock;

  private:
    static std::optional<engine::BackendTask<void>> _initializeTask;
    static std::optional<engine::BackendTask<void>> _signInTask;
};
