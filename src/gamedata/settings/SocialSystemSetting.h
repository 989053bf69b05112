#pragma once

#include "core/values/GraphCalculator.h"
#include "gamedata/Amounts.h"
#include "gamedata/Lazy.h"
#include "gamedata/settings/GuildRoleData.h"

namespace Orvane {

/// The rules of parties and guilds.
class SocialSystemSetting : public Asset {
public:
    int32_t maxPartyMember = 8;
    bool partyMemberCanInvite = false;
    bool partyMemberCanKick = false;

    int32_t maxGuildMember = 50;
    int32_t minGuildNameLength = 2;
    int32_t maxGuildNameLength = 16;
    int32_t minGuildRoleNameLength = 2;
    int32_t maxGuildRoleNameLength = 16;
    int32_t maxGuildMessageLength = 140;
    int32_t maxGuildMessage2Length = 140;
    /// The roles of a new guild. The first is the leader's.
    std::vector<GuildRoleData> guildMemberRoles = DefaultRoles();
    uint8_t maxShareExpPercentage = 20;
    std::vector<ItemAmount> createGuildRequireItems;
    std::vector<CurrencyAmount> createGuildRequireCurrencies;
    int32_t createGuildRequiredGold = 1000;
    /// The experience that each level of a guild needs for the next.
    std::vector<int32_t> guildExpTree = {0};

    // A curve from which a tool may write the tree. The game reads only the tree.
    int32_t guildMaxLevel = 0;
    Int32GraphCalculator guildExpCalculator;
    bool guildCalculateExp = false;

    static void Describe(TypeBuilder<SocialSystemSetting>& type);

    int32_t MaxPartyMember() const { return maxPartyMember; }
    bool PartyMemberCanInvite() const { return partyMemberCanInvite; }
    bool PartyMemberCanKick() const { return partyMemberCanKick; }
    int32_t MaxGuildMember() const { return maxGuildMember; }
    int32_t MinGuildNameLength() const { return minGuildNameLength; }
    int32_t MaxGuildNameLength() const { return maxGuildNameLength; }
    int32_t MinGuildRoleNameLength() const { return minGuildRoleNameLength; }
    int32_t MaxGuildRoleNameLength() const { return maxGuildRoleNameLength; }
    int32_t MaxGuildMessageLength() const { return maxGuildMessageLength; }
    int32_t MaxGuildMessage2Length() const { return maxGuildMessage2Length; }
    const std::vector<GuildRoleData>& GuildMemberRoles() const { return guildMemberRoles; }
    uint8_t MaxShareExpPercentage() const { return maxShareExpPercentage; }
    int32_t CreateGuildRequiredGold() const { return createGuildRequiredGold; }
    const std::vector<int32_t>& GuildExpTree() const { return guildExpTree; }
    const ItemAmounts& CreateGuildRequireItems() const;
    const CurrencyAmounts& CreateGuildRequireCurrencies() const;

    bool CanCreateGuild(IPlayerCharacterData& character, UITextKeys& gameMessage) const;
    bool CanCreateGuild(IPlayerCharacterData& character) const;
    /// Takes the price without checking: ask CanCreateGuild first.
    void DecreaseCreateGuildResource(IPlayerCharacterData& character) const;

    /// The master and five member ranks that a guild has unless the game names its own.
    static std::vector<GuildRoleData> DefaultRoles();

private:
    Lazy<ItemAmounts> _requireItems;
    Lazy<CurrencyAmounts> _requireCurrencies;
};

} // namespace Orvane
