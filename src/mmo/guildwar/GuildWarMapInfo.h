#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/maps/BaseMapInfo.h"

namespace Orvane::MMO {

/// The hours of one weekday in which a castle is open for war: from startTime up to, not including, endTime.
struct EventTime {
    bool isOn = false;
    uint8_t startTime = 0;
    uint8_t endTime = 0;

    static void Describe(TypeBuilder<EventTime>& type);
};

/// A castle: a map that guilds fight for on set weekdays and hours. The guild that holds it defends it with the
/// castle monsters; members of other guilds attack, and whoever destroys the castle heart takes it for their guild.
class GuildWarMapInfo : public BaseMapInfo {
public:
    EventTime sunday;
    EventTime monday;
    EventTime tuesday;
    EventTime wednesday;
    EventTime thursday;
    EventTime friday;
    EventTime saturday;
    /// In minutes.
    int32_t battleDuration = 15;
    std::string eventStartedMessage = "Guild war started !!";
    std::string eventEndedMessage = "Guild war ended !!";
    std::string roundEndedMessage = "Current guild war round ended !!";
    /// {0} is the defending guild's name.
    std::string defenderWinMessage = "{0} can defend the castle and win this round.";
    /// {0} is the name of the guild that took the castle.
    std::string attackerWinMessage = "{0} can occupy the castle and win this round.";
    std::string participantMailTitle;
    std::string participantMailContent;
    int32_t participantRewardGold = 0;
    std::vector<CurrencyAmount> participantRewardCurrencies;
    std::vector<ItemAmount> participantRewardItems;
    std::string winMailTitle;
    std::string winMailContent;
    int32_t winRewardGold = 0;
    std::vector<CurrencyAmount> winRewardCurrencies;
    std::vector<ItemAmount> winRewardItems;

    static void Describe(TypeBuilder<GuildWarMapInfo>& type);

    /// Whether the war is open now, by the local weekday and hour.
    bool IsOn() const;
    const EventTime& EventTimeOf(int weekday) const;

    void PrepareRelatesData() override;
    bool AutoRespawnWhenDead() const override { return true; }
    /// A character that leaves the castle comes back at its respawn point.
    bool SaveCurrentMapPosition() const override { return false; }

protected:
    bool IsPlayerAlly(const BasePlayerCharacterEntity& player, const EntityInfo& target) const override;
    bool IsMonsterAlly(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const override;
    bool IsPlayerEnemy(const BasePlayerCharacterEntity& player, const EntityInfo& target) const override;
    bool IsMonsterEnemy(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const override;
};

/// "{0}" in a format replaced by a value, which is taken as it stands, braces and all.
std::string FormatWithName(std::string_view format, std::string_view name);

} // namespace Orvane::MMO
