#include "core/save/player_identity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PlayerIdentity, LegacyIdWinsWhenItNamesAKind) {
    struct Case {
        std::string playerId;
        int playerType;
        PlayerType read;
    };
    const std::vector<Case> cases = {
        {"PlayerTypeArcher", 0, PlayerType::Archer},
        {"Knight", 2, PlayerType::Archer},             // names no kind: the type counts
        {"PlayerTypeKnight", 7, PlayerType::Warrior},  // and one outside the kinds is Warrior
        {"", 1, PlayerType::Mage},
        {"PlayerTypeMAGE", 0, PlayerType::Mage},  // names ignore case
        {"archer", 0, PlayerType::Archer},
        {" PlayerTypeMage ", 0, PlayerType::Mage},
        {"PlayerTypePlayerTypeArcher", 0, PlayerType::Archer},  // every prefix goes
        {"playertypeArcher", 1, PlayerType::Mage},              // the prefix itself is exact
        {"PlayerType", 2, PlayerType::Archer},                  // nothing left to read
        {"PlayerType2", 0, PlayerType::Archer},                 // numbers read too
        {"PlayerType+1", 0, PlayerType::Mage},
        {"PlayerType-1", 2, PlayerType::Warrior},        // a number outside the kinds is Warrior
        {"PlayerType99999999999", 1, PlayerType::Mage},  // too big to be a number
        {"PlayerTypeTotal", 1, PlayerType::Warrior},     // the count names no character
        {"PlayerType1x", 2, PlayerType::Archer},
    };
    for (const Case& c : cases) {
        PlayerSave player;
        player.playerId = c.playerId;
        player.playerType = static_cast<PlayerType>(c.playerType);
        EXPECT_EQ(NormalizePlayerType(player), c.read)
            << '"' << c.playerId << "\" " << c.playerType;
    }
}

TEST(PlayerIdentity, LegacyIdIsThePrefixAndTheKindsName) {
    EXPECT_EQ(BuildLegacyPlayerId(PlayerType::Warrior), "PlayerTypeWarrior");
    EXPECT_EQ(BuildLegacyPlayerId(PlayerType::Mage), "PlayerTypeMage");
    EXPECT_EQ(BuildLegacyPlayerId(PlayerType::Archer), "PlayerTypeArcher");
    EXPECT_EQ(BuildLegacyPlayerId(PlayerType::Total), "PlayerTypeTotal");
    EXPECT_EQ(BuildLegacyPlayerId(static_cast<PlayerType>(9)), "PlayerType9");

    for (PlayerType type : {PlayerType::Warrior, PlayerType::Mage, PlayerType::Archer}) {
        PlayerSave player;
        player.playerId = BuildLegacyPlayerId(type);
        EXPECT_EQ(NormalizePlayerType(player), type);
    }
}

TEST(PlayerIdentity, ClampKeepsTheThreeCharacters) {
    EXPECT_EQ(ClampPlayerType(0), PlayerType::Warrior);
    EXPECT_EQ(ClampPlayerType(1), PlayerType::Mage);
    EXPECT_EQ(ClampPlayerType(2), PlayerType::Archer);
    for (int outside : {3, -1, 100, -2147483647 - 1})
        EXPECT_EQ(ClampPlayerType(outside), PlayerType::Warrior) << outside;
}

}  // namespace
