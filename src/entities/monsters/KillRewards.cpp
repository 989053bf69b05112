/*
 * Splits the reward for one monster among the players who hurt it. Each call to
 * GivingRewardToKiller handles one player: damage becomes a rate, the guild takes its cut of the
 * experience, and the rest goes through the party or straight to the player and their pet. A
 * single reward, drawn at construction, is scaled by these rates for everyone. The best rate so
 * far, the looters and the drop rate carry over between calls, so Looters and ItemDropRate are
 * final only after the last one.
 */
#include "entities/monsters/KillRewards.h"

#include "combat/rules/BaseGameplayRule.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"
#include "records/rules/CharacterLookups.h"

namespace Orvane {
namespace {

/// A pet and its owner each get this much of the owner's experience.
constexpr float PET_EXP_SHARE = 0.5f;

const CharacterSummon* PetOf(const ICharacterData& character) {
    const int index = IndexOfSummon(character, SummonType::PetItem);
    return index >= 0 ? character.Summons()[index].get() : nullptr;
}

// A distance of 0 or less means no limit.
bool IsWithinShareDistance(const BaseGameEntity& attacker, const BaseGameEntity& member, float distance) {
    return distance <= 0 || Math::Distance(attacker.Owner().Position(), member.Owner().Position()) <= distance;
}

RewardGivenType GivenTypeFor(const BasePlayerCharacterEntity& receiver, const BasePlayerCharacterEntity& killer) {
    return &receiver == &killer ? RewardGivenType::KillMonster : RewardGivenType::PartyShare;
}

} // namespace

// The monster and the last player are held by reference and pointer, so both must outlive this
// object.
KillRewards::KillRewards(const BaseMonsterCharacterEntity& monster, const BasePlayerCharacterEntity* lastPlayer)
    : _monster(monster), _lastPlayer(lastPlayer),
      _reward(BaseGameEntity::CurrentGameplayRule()->MakeMonsterReward(*monster.CharacterDatabase(), monster.Level())) {
}

void KillRewards::GivingRewardToKiller(BasePlayerCharacterEntity& player, int32_t damage) {
    if (&player == _lastPlayer)
        player.OnKillMonster(&_monster);
    // 300 damage to a monster of 1000 hit points gives 0.3, and 1200 is capped at 1. The inner
    // maximum keeps 0 hit points from dividing by zero.
    Share share{player, std::min(static_cast<float>(damage) / static_cast<float>(std::max(_monster.MaxHp(), 1)), 1.0f)};
    // A new leader replaces the whole list, so party members added for an earlier leader drop out
    // of it. A rate of 0 never leads.
    if (share.rewardRate > _bestRewardRate) {
        share.makeMostDamage = true;
        _bestRewardRate = share.rewardRate;
        _looters = {player.Id()};
        _itemDropRate = 1 + GetCaches(player).Stats().itemDropRate;
    }
    // Must come before any experience is paid, since both ways of paying multiply by keptExpRate.
    // Currencies are not cut.
    share.keptExpRate = 1 - GivingRewardToGuild(player, share.rewardRate);

    const IServerPartyHandlers* parties = GameInstance::ServerPartyHandlers;
    const PartyDataPtr party = parties ? parties->TryGetParty(player.PartyId()) : nullptr;
    // Called even when the party shares nothing, because it also tells the members of the kill.
    if (party)
        GivingRewardToParty(share, *party);
    // ShareExp pays when the party shares experience; paying here as well would reward the player
    // twice.
    if (!party || !party->shareExp)
        GiveOwnExp(share);
    if (!party || !party->shareItem)
        player.RewardCurrencies(_reward, share.rewardRate, RewardGivenType::KillMonster);
}

// With a share of 25 percent, 30 experience and a rate of 0.5, the guild gets 3.75 rounded up to
// 4, and 0.25 is returned. The cap of 1 keeps the player's remainder from going negative.
float KillRewards::GivingRewardToGuild(BasePlayerCharacterEntity& player, float rewardRate) const {
    IServerGuildHandlers* guilds = GameInstance::ServerGuildHandlers;
    const GuildDataPtr guild = guilds ? guilds->TryGetGuild(player.GuildId()) : nullptr;
    const float cut = guild ? std::min(guild->ShareExpPercentage(player.Id()) * 0.01f, 1.0f) : 0;
    if (cut > 0)
        guilds->IncreaseGuildExp(&player, Math::CeilToInt(cut * static_cast<float>(_reward.exp) * rewardRate));
    return cut;
}

void KillRewards::GivingRewardToParty(const Share& share, const PartyData& party) {
    const GameInstance& game = *GameInstance::Singleton();
    // Both lists are filled before anything is paid, since each part depends on the final number
    // of sharers. The killer gets a part only as a living member on the list.
    std::vector<BasePlayerCharacterEntity*> expSharers;
    std::vector<BasePlayerCharacterEntity*> itemSharers;
    for (const std::string& memberId : party.GetMemberIds()) {
        auto* member = dynamic_cast<BasePlayerCharacterEntity*>(
            GameInstance::ServerUserHandlers->TryGetPlayerCharacterById(memberId));
        if (!member || member->IsDead())
            continue;
        if (party.shareExp && IsWithinShareDistance(share.player, *member, game.partyShareExpDistance))
            expSharers.push_back(member);
        if (party.shareItem && IsWithinShareDistance(share.player, *member, game.partyShareItemDistance))
            itemSharers.push_back(member);
        // Neither distance nor the sharing settings matter here. The last player is left out,
        // having been told in GivingRewardToKiller.
        if (&share.player == _lastPlayer && member != _lastPlayer)
            member->OnKillMonster(&_monster);
    }
    ShareExp(share, expSharers);
    ShareCurrencies(share, itemSharers);
}

void KillRewards::ShareExp(const Share& share, const std::vector<BasePlayerCharacterEntity*>& sharers) const {
    for (BasePlayerCharacterEntity* sharer : sharers) {
        // With 0.8 kept and two sharers each part is 0.4; at a rate of 0.5 that pays 0.2, or 0.1
        // each to a sharer and their pet.
        const float part = share.keptExpRate / static_cast<float>(sharers.size());
        const CharacterSummon* pet = PetOf(*sharer);
        if (!pet) {
            sharer->RewardExp(_reward, part * share.rewardRate, GivenTypeFor(*sharer, share.player));
            continue;
        }
        const float multiplier = part * PET_EXP_SHARE * share.rewardRate;
        if (pet->CacheEntity())
            pet->CacheEntity()->RewardExp(_reward, multiplier, RewardGivenType::PartyShare);
        sharer->RewardExp(_reward, multiplier, RewardGivenType::PartyShare);
    }
}

void KillRewards::ShareCurrencies(const Share& share, const std::vector<BasePlayerCharacterEntity*>& sharers) {
    for (BasePlayerCharacterEntity* sharer : sharers) {
        // Only sharers in the leader's party gain the right to loot. The leader is on the list
        // already, hence the check for duplicates.
        if (share.makeMostDamage && !Contains(_looters, sharer->Id()))
            _looters.push_back(sharer->Id());
        sharer->RewardCurrencies(_reward, 1 / static_cast<float>(sharers.size()) * share.rewardRate,
                                 GivenTypeFor(*sharer, share.player));
    }
}

void KillRewards::GiveOwnExp(const Share& share) const {
    float multiplier = share.rewardRate * share.keptExpRate;
    // Half is given up only if the pet has an entity to receive it; otherwise the owner keeps the
    // full multiplier.
    if (const CharacterSummon* pet = PetOf(share.player); pet && pet->CacheEntity()) {
        multiplier *= PET_EXP_SHARE;
        pet->CacheEntity()->RewardExp(_reward, multiplier, RewardGivenType::KillMonster);
    }
    share.player.RewardExp(_reward, multiplier, RewardGivenType::KillMonster);
}

} // namespace Orvane
