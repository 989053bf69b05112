/*
 * Holds a castle's schedule and rewards and decides who is friend or foe on its map. The opening
 * hours come from GuildWarClock, and the defending guild from the current
 * GuildWarNetworkManagerComponent. The ally and enemy rules branch on the kind of target, and for
 * a summoned monster they ask the same question again about its summoner. Each ally rule has an
 * enemy counterpart, so a change to one usually needs a matching change to the other.
 */
#include "mmo/guildwar/GuildWarMapInfo.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/MonsterCharacter.h"
#include "mmo/guildwar/GuildWarClock.h"
#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"

namespace Orvane::MMO {
namespace {

int32_t DefenderGuildId() {
    const GuildWarNetworkManagerComponent* war = GuildWarNetworkManagerComponent::Current();
    return war ? war->DefenderGuildId() : 0;
}

// Guild 0 stands for no guild and for no defender alike. Without the first test, a player outside
// a guild would match a castle that nobody holds.
bool IsOfDefender(int32_t guildId) {
    const int32_t defender = DefenderGuildId();
    return defender != 0 && defender == guildId;
}

} // namespace

void EventTime::Describe(TypeBuilder<EventTime>& type) {
    type.Field("isOn", &EventTime::isOn);
    type.Field("startTime", &EventTime::startTime);
    type.Field("endTime", &EventTime::endTime);
}

void GuildWarMapInfo::Describe(TypeBuilder<GuildWarMapInfo>& type) {
    type.Base<BaseMapInfo>();
    type.Field("sunday", &GuildWarMapInfo::sunday);
    type.Field("monday", &GuildWarMapInfo::monday);
    type.Field("tuesday", &GuildWarMapInfo::tuesday);
    type.Field("wednesday", &GuildWarMapInfo::wednesday);
    type.Field("thursday", &GuildWarMapInfo::thursday);
    type.Field("friday", &GuildWarMapInfo::friday);
    type.Field("saturday", &GuildWarMapInfo::saturday);
    type.Field("battleDuration", &GuildWarMapInfo::battleDuration);
    type.Field("eventStartedMessage", &GuildWarMapInfo::eventStartedMessage);
    type.Field("eventEndedMessage", &GuildWarMapInfo::eventEndedMessage);
    type.Field("roundEndedMessage", &GuildWarMapInfo::roundEndedMessage);
    type.Field("defenderWinMessage", &GuildWarMapInfo::defenderWinMessage);
    type.Field("attackerWinMessage", &GuildWarMapInfo::attackerWinMessage);
    type.Field("participantMailTitle", &GuildWarMapInfo::participantMailTitle);
    type.Field("participantMailContent", &GuildWarMapInfo::participantMailContent);
    type.Field("participantRewardGold", &GuildWarMapInfo::participantRewardGold);
    type.Field("participantRewardCurrencies", &GuildWarMapInfo::participantRewardCurrencies);
    type.Field("participantRewardItems", &GuildWarMapInfo::participantRewardItems);
    type.Field("winMailTitle", &GuildWarMapInfo::winMailTitle);
    type.Field("winMailContent", &GuildWarMapInfo::winMailContent);
    type.Field("winRewardGold", &GuildWarMapInfo::winRewardGold);
    type.Field("winRewardCurrencies", &GuildWarMapInfo::winRewardCurrencies);
    type.Field("winRewardItems", &GuildWarMapInfo::winRewardItems);
}

const EventTime& GuildWarMapInfo::EventTimeOf(int weekday) const {
    switch (weekday) {
    case 1:
        return monday;
    case 2:
        return tuesday;
    case 3:
        return wednesday;
    case 4:
        return thursday;
    case 5:
        return friday;
    case 6:
        return saturday;
    // Sunday, 0, lands here together with any number out of range, so a valid reference is
    // returned for every input.
    default:
        return sunday;
    }
}

bool GuildWarMapInfo::IsOn() const {
    const EventTime& today = EventTimeOf(GuildWarClock::Local().weekday);
    if (!today.isOn) {
        return false;
    }
    // With startTime 20 and endTime 22 the castle is open from 20:00 to 21:59. Equal hours never
    // open it. The window lies within one day, so a war over midnight takes two entries, such as
    // 22 to 24 and then 0 to 2 on the next day.
    return GuildWarClock::Local().hour >= today.startTime && GuildWarClock::Local().hour < today.endTime;
}

void GuildWarMapInfo::PrepareRelatesData() {
    BaseMapInfo::PrepareRelatesData();
    std::vector<BaseItem*> items;
    for (const auto* list : {&participantRewardItems, &winRewardItems}) {
        for (const ItemAmount& entry : *list) {
            // Reward entries may have no item set; these are left out so that no null pointer
            // reaches the game instance. An item found in both lists is handed over twice.
            if (entry.item) {
                items.push_back(entry.item);
            }
        }
    }
    std::vector<Currency*> currencies;
    for (const auto* list : {&participantRewardCurrencies, &winRewardCurrencies}) {
        for (const CurrencyAmount& entry : *list) {
            if (entry.currency) {
                currencies.push_back(entry.currency);
            }
        }
    }
    GameInstance::AddItems(items);
    GameInstance::AddCurrencies(currencies);
}

bool GuildWarMapInfo::IsPlayerAlly(const BasePlayerCharacterEntity& player, const EntityInfo& target) const {
    if (target.id.empty()) {
        return false;
    }
    if (target.type == EntityTypes::Player) {
        // Two players without a guild both have guild 0, which must not make them allies.
        return target.guildId != 0 && target.guildId == player.GuildId();
    }
    if (target.type == EntityTypes::GuildWarMonster) {
        return IsOfDefender(player.GuildId());
    }
    if (target.type == EntityTypes::Monster) {
        // A monster without a summoner is never a player's ally. A summoned one stands where its
        // summoner stands.
        return target.hasSummoner && IsAlly(&player, target.Summoner());
    }
    return false;
}

bool GuildWarMapInfo::IsPlayerEnemy(const BasePlayerCharacterEntity& player, const EntityInfo& target) const {
    if (target.id.empty()) {
        return false;
    }
    if (target.type == EntityTypes::Player) {
        // The exact opposite of the test in IsPlayerAlly: for a player target one of the two is
        // true. Players without a guild are enemies of each other.
        return target.guildId == 0 || target.guildId != player.GuildId();
    }
    if (target.type == EntityTypes::GuildWarMonster) {
        return !IsOfDefender(player.GuildId());
    }
    if (target.type == EntityTypes::Monster) {
        return !target.hasSummoner || IsEnemy(&player, target.Summoner());
    }
    return false;
}

bool GuildWarMapInfo::IsMonsterAlly(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const {
    if (target.id.empty()) {
        return false;
    }
    // The order of cases matters: castle monsters follow the defending guild, then summoned
    // monsters follow their summoner, and only the remaining monsters reach the rules below.
    if (monster.GetInfo().type == EntityTypes::GuildWarMonster) {
        if (target.type == EntityTypes::Player) {
            return IsOfDefender(target.guildId);
        }
        if (target.type == EntityTypes::Monster) {
            return target.hasSummoner && IsAlly(&monster, target.Summoner());
        }
        return true;
    }
    if (const BaseCharacterEntity* summoner = monster.Summoner()) {
        // The summoner is compared by id first, because IsPlayerAlly answers false for a player of
        // guild 0 even when asked about that same player.
        return target.id == summoner->Id() || IsAlly(summoner, target);
    }
    if (target.type == EntityTypes::GuildWarMonster) {
        return true;
    }
    if (target.type != EntityTypes::Monster) {
        return false;
    }
    if (target.hasSummoner) {
        return IsAlly(&monster, target.Summoner());
    }
    // Two monsters without summoners are allies when their data share an allyId. If either data id
    // is unknown the lookup gives null and the answer is false.
    const MonsterCharacter* own = ValueOr(GameInstance::MonsterCharacters, monster.DataId());
    const MonsterCharacter* other = ValueOr(GameInstance::MonsterCharacters, target.dataId);
    return own && other && own->allyId == other->allyId;
}

bool GuildWarMapInfo::IsMonsterEnemy(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const {
    if (target.id.empty()) {
        return false;
    }
    if (monster.GetInfo().type == EntityTypes::GuildWarMonster) {
        if (target.type == EntityTypes::Player) {
            return !IsOfDefender(target.guildId);
        }
        if (target.type == EntityTypes::Monster) {
            return !target.hasSummoner || IsEnemy(&monster, target.Summoner());
        }
        return false;
    }
    if (const BaseCharacterEntity* summoner = monster.Summoner()) {
        return IsEnemy(summoner, target);
    }
    if (target.type == EntityTypes::Player) {
        return true;
    }
    if (target.type != EntityTypes::Monster || !target.hasSummoner) {
        return false;
    }
    const auto* targetMonster = target.TryGetEntity<BaseMonsterCharacterEntity>();
    // The target's info is not enough here: its entity must be found and must confirm that its
    // summoner still exists before the summoner is judged.
    return targetMonster && targetMonster->IsSummonedAndSummonerExisted() && IsEnemy(&monster, target.Summoner());
}

std::string FormatWithName(std::string_view format, std::string_view name) {
    static constexpr std::string_view PLACE = "{0}";
    std::string text;
    size_t from = 0;
    // Only the format is searched, never the text built so far, so a guild named "{0}" cannot
    // cause another replacement. For "{0} vs {0}" the matches are at 0 and 7, and from ends at 10,
    // the length, which leaves an empty rest.
    for (size_t at = format.find(PLACE); at != std::string_view::npos; at = format.find(PLACE, from)) {
        text.append(format.substr(from, at - from)).append(name);
        from = at + PLACE.size();
    }
    text.append(format.substr(from));
    return text;
}

} // namespace Orvane::MMO
