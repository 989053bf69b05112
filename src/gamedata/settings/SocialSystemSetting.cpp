/*
 * Registers the party and guild settings, builds the default guild roles, and tests and takes the
 * price of founding a guild. That price has two parts: items, which are handled here from the raw
 * createGuildRequireItems list, and money, which is left to the gameplay rule of the GameInstance
 * singleton. CanCreateGuild and DecreaseCreateGuildResource split it the same way, so a change to
 * one part must reach both. The two combined tables serve callers that want the requirements as
 * totals.
 */
#include "gamedata/settings/SocialSystemSetting.h"

#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void SocialSystemSetting::Describe(TypeBuilder<SocialSystemSetting>& type) {
    type.Field("maxPartyMember", &SocialSystemSetting::maxPartyMember);
    type.Field("partyMemberCanInvite", &SocialSystemSetting::partyMemberCanInvite);
    type.Field("partyMemberCanKick", &SocialSystemSetting::partyMemberCanKick);
    type.Field("maxGuildMember", &SocialSystemSetting::maxGuildMember);
    type.Field("minGuildNameLength", &SocialSystemSetting::minGuildNameLength);
    type.Field("maxGuildNameLength", &SocialSystemSetting::maxGuildNameLength);
    type.Field("minGuildRoleNameLength", &SocialSystemSetting::minGuildRoleNameLength);
    type.Field("maxGuildRoleNameLength", &SocialSystemSetting::maxGuildRoleNameLength);
    type.Field("maxGuildMessageLength", &SocialSystemSetting::maxGuildMessageLength);
    type.Field("maxGuildMessage2Length", &SocialSystemSetting::maxGuildMessage2Length);
    type.Field("guildMemberRoles", &SocialSystemSetting::guildMemberRoles);
    type.Field("maxShareExpPercentage", &SocialSystemSetting::maxShareExpPercentage);
    type.Field("createGuildRequireItems", &SocialSystemSetting::createGuildRequireItems);
    type.Field("createGuildRequireCurrencies", &SocialSystemSetting::createGuildRequireCurrencies);
    type.Field("createGuildRequiredGold", &SocialSystemSetting::createGuildRequiredGold);
    type.Field("guildExpTree", &SocialSystemSetting::guildExpTree);
    type.Field("guildMaxLevel", &SocialSystemSetting::guildMaxLevel);
    type.Field("guildExpCalculator", &SocialSystemSetting::guildExpCalculator);
    type.Field("guildCalculateExp", &SocialSystemSetting::guildCalculateExp);
}

// Builds six roles, the leader's first: "Master" with all three rights, then "Member 1" to "Member
// 5" with none. Every role, the master included, keeps the default experience share of 0.
std::vector<GuildRoleData> SocialSystemSetting::DefaultRoles() {
    std::vector<GuildRoleData> roles{{.roleName = "Master", .canInvite = true, .canKick = true, .canUseStorage = true}};
    for (int rank = 1; rank <= 5; ++rank)
        roles.push_back({.roleName = fmt::format("Member {}", rank)});
    return roles;
}

// The table is filled through the lazy holder, which lets a const getter build it from the
// configured list.
const ItemAmounts& SocialSystemSetting::CreateGuildRequireItems() const {
    return _requireItems.Get(
        [&](ItemAmounts& items) { GameDataHelpers::CombineItems(createGuildRequireItems, items); });
}

const CurrencyAmounts& SocialSystemSetting::CreateGuildRequireCurrencies() const {
    return _requireCurrencies.Get([&](CurrencyAmounts& currencies) {
        GameDataHelpers::CombineCurrencies(createGuildRequireCurrencies, currencies);
    });
}

// The rule's verdict on the money is needed first, because CanAfford takes it as an argument
// beside the item list and reports through gameMessage.
bool SocialSystemSetting::CanCreateGuild(IPlayerCharacterData& character, UITextKeys& gameMessage) const {
    const bool hasMoney = GameInstance::Singleton()->gameplayRule->CurrenciesEnoughToCreateGuild(character, *this);
    return CanAfford(character, hasMoney, createGuildRequireItems, gameMessage);
}

// For callers that need only the yes or no: the message goes into a local and is dropped.
bool SocialSystemSetting::CanCreateGuild(IPlayerCharacterData& character) const {
    UITextKeys gameMessage;
    return CanCreateGuild(character, gameMessage);
}

void SocialSystemSetting::DecreaseCreateGuildResource(IPlayerCharacterData& character) const {
    // Takes the same raw list that CanCreateGuild tests; the gameplay rule then takes the money.
    TakeMaterials(character, createGuildRequireItems);
    GameInstance::Singleton()->gameplayRule->DecreaseCurrenciesWhenCreateGuild(character, *this);
}

} // namespace Orvane
