/*
 * Works out which character a saved player stands for, and writes the id form that names it.
 * NormalizePlayerType strips the prefix from the id and parses the rest, falling back to
 * playerType when nothing parses; both ways end in ClampPlayerType, so the result is Warrior, Mage
 * or Archer.
 */
#include "core/save/player_identity.h"
#include "engine/util/text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kIdPrefix = "PlayerType";

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A kind by name (Total included: it is a value of the type, if not a character) or by
// number, any number.
std::optional<int> ParsePlayerType(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+' || text.front() == '-' ||
        std::isdigit(static_cast<unsigned char>(text.front()))) {
        // from_chars takes a leading minus but no plus, so the plus is dropped first: "+2" reads
        // as 2.
        std::string_view digits = text.front() == '+' ? text.substr(1) : text;
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The number must fill the whole text and fit an int; "2x" names no kind rather than kind
        // 2.
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return value;
    }
    constexpr std::array<std::pair<std::string_view, PlayerType>, 4> kNames = {{
        {"Warrior", PlayerType::Warrior},
        {"Mage", PlayerType::Mage},
        {"Archer", PlayerType::Archer},
        {"Total", PlayerType::Total},
    }};
    for (const auto& [name, type] : kNames)
        if (engine::EqualsIgnoringCase(text, name)) return static_cast<int>(type);
    return std::nullopt;
}

std::string WithoutPrefix(std::string_view id) {
    std::string rest;
    size_t at = 0;
    while (true) {
        size_t found = id.find(kIdPrefix, at);
        // After the last prefix, found is npos and substr cuts the huge length down to the tail,
        // so the tail is kept before the loop ends.
        rest.append(id.substr(at, found - at));
        if (found == std::string_view::npos) break;
        at = found + kIdPrefix.size();
    }
    return rest;
}

}  // namespace

PlayerType ClampPlayerType(int type) {
    if (type < static_cast<int>(PlayerType::Warrior) || type > static_cast<int>(PlayerType::Archer))
        return PlayerType::Warrior;
    return static_cast<PlayerType>(type);
}

PlayerType NormalizePlayerType(const PlayerSave& player) {
    if (!player.playerId.empty()) {
        // A parsed id wins even when out of range: "PlayerTypeTotal" gives Warrior, whatever
        // playerType holds.
        if (std::optional<int> fromId = ParsePlayerType(WithoutPrefix(player.playerId)))
            return ClampPlayerType(*fromId);
    }
    return ClampPlayerType(static_cast<int>(player.playerType));
}

std::string BuildLegacyPlayerId(PlayerType type) {
    if (type == PlayerType::Total) return std::string(kIdPrefix) + "Total";
    return std::string(kIdPrefix) + EnumName(type);
}
