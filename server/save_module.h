#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/local/server_module.h"

namespace server {

// The keys and names the game's save sync shares with this module.
inline constexpr std::string_view kSaveModuleName = "save";
inline constexpr std::string_view kPutSnapshot = "put_snapshot";
inline constexpr std::string_view kGetSnapshot = "get_snapshot";
inline constexpr std::string_view kFullSaveKey = "game_save_v1_full";
inline constexpr std::string_view kMetaSaveKey = "game_save_v1_meta";

// Server module "save": the player's save document behind a version tag, so that a client
// writing from a stale copy learns of it instead of overwriting a newer one.
//
//   put_snapshot {json, metaUpdatedAtUtc, etag}  -> {ok, etag}
//     Compare-and-swap on the tag: accepted when the stored tag equals the sent one, or when
//     none is stored and none is sent (absent, null or empty). Accepted: the caller's
//     game_save_v1_full becomes `json` (kept verbatim), game_save_v1_meta the summary drawn
//     from it, a fresh tag is stored and answered. Refused: ok false with the current tag
//     (empty when none), and nothing changes.
//   get_snapshot {} -> {json, etag, updatedAtUtc}, each empty when nothing is stored.
//
// A direct client write or delete of game_save_v1_full clears the stored tag: the document
// then no longer is the tagged one, and the next put must come without a tag.
class SaveModule final : public engine::ServerModule {
  public:
    SaveModule();

    std::string_view Name() const override { return kSaveModuleName; }
    engine::Result<void> Open(engine::ServerStorage& storage) override;
    engine::Result<void> OnClientKeysChanged(const std::string& playerId,
                                             const std::vector<std::string>& keys) override;

  private:
    engine::Result<engine::Json> PutSnapshot(const std::string& playerId, const engine::Json& args);
    engine::Result<engine::Json> GetSnapshot(const std::string& playerId, const engine::Json& args);

    engine::Result<std::optional<std::string>> StoredTag(const std::string& playerId);
    engine::Result<void> StoreTag(const std::string& playerId, const std::string& tag);
    engine::Result<void> ClearTag(const std::string& playerId);

    engine::ServerStorage* storage_ = nullptr;
};

// The summary record stored beside the document: updatedAtUtc, then runInProgress, runCount
// and deathCount from the document's meta (false, 0, 0 where absent or of the wrong type) and
// the document's version (1 where absent), in that order.
engine::Json SnapshotSummary(const engine::Json& document, const std::string& updatedAtUtc);

}  // namespace server
