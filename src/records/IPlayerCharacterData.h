/*
 * Adds what only a player has to the common character, as pure accessors, so that rules can work
 * on a player without knowing how the values are stored. The base is inherited virtually: a class
 * can take the common accessors from an implementation such as CharacterData and still be a single
 * ICharacterData. The list setters at the end are built on the list accessors, so an
 * implementation gets them for free.
 */
#pragma once

#include "records/ICharacterData.h"
#include "records/entries/CharacterCurrency.h"
#include "records/entries/CharacterHotkey.h"
#include "records/entries/CharacterQuest.h"
#include "records/shared/Vec3.h"

namespace Orvane {

/// A player's character, which also has an account, money, friends, a place in the world and quests.
class IPlayerCharacterData : public virtual ICharacterData {
public:
    virtual std::string UserId() const = 0;
    virtual void SetUserId(std::string value) = 0;
    virtual int32_t FactionId() const = 0;
    virtual void SetFactionId(int32_t value) = 0;
    // A float, as skill points are, so a fraction of a point can be kept.
    virtual float StatPoint() const = 0;
    virtual void SetStatPoint(float value) = 0;
    virtual float SkillPoint() const = 0;
    virtual void SetSkillPoint(float value) = 0;
    virtual int32_t Gold() const = 0;
    virtual void SetGold(int32_t value) = 0;
    /// The gold in the account's bank.
    virtual int32_t UserGold() const = 0;
    virtual void SetUserGold(int32_t value) = 0;
    virtual int32_t UserCash() const = 0;
    virtual void SetUserCash(int32_t value) = 0;
    virtual int32_t PartyId() const = 0;
    virtual void SetPartyId(int32_t value) = 0;
    virtual int32_t GuildId() const = 0;
    virtual void SetGuildId(int32_t value) = 0;
    virtual uint8_t GuildRole() const = 0;
    virtual void SetGuildRole(uint8_t value) = 0;
    virtual int32_t SharedGuildExp() const = 0;
    virtual void SetSharedGuildExp(int32_t value) = 0;
    virtual std::string CurrentMapName() const = 0;
    virtual void SetCurrentMapName(std::string value) = 0;
    // Goes with CurrentMapName, so a move to another map has to set both.
    virtual Vec3 CurrentPosition() const = 0;
    virtual void SetCurrentPosition(Vec3 value) = 0;
    virtual Vec3 CurrentRotation() const = 0;
    virtual void SetCurrentRotation(Vec3 value) = 0;
    virtual std::string RespawnMapName() const = 0;
    virtual void SetRespawnMapName(std::string value) = 0;
    virtual Vec3 RespawnPosition() const = 0;
    virtual void SetRespawnPosition(Vec3 value) = 0;
    virtual int32_t MountDataId() const = 0;
    virtual void SetMountDataId(int32_t value) = 0;
    /// The times are in Unix seconds.
    virtual int64_t LastDeadTime() const = 0;
    virtual void SetLastDeadTime(int64_t value) = 0;
    virtual int64_t UnmuteTime() const = 0;
    virtual void SetUnmuteTime(int64_t value) = 0;
    // PlayerCharacterDataLastUpdateComparer sorts by this value.
    virtual int64_t LastUpdate() const = 0;
    virtual void SetLastUpdate(int64_t value) = 0;

    // Returned by reference, so callers change the character's own list; the const overload is for
    // reading.
    virtual EntryList<CharacterHotkey>& Hotkeys() = 0;
    virtual const EntryList<CharacterHotkey>& Hotkeys() const = 0;
    virtual EntryList<CharacterQuest>& Quests() = 0;
    virtual const EntryList<CharacterQuest>& Quests() const = 0;
    virtual EntryList<CharacterCurrency>& Currencies() = 0;
    virtual const EntryList<CharacterCurrency>& Currencies() const = 0;

    // Assigns into the list that Hotkeys returns, so references to that list object stay valid.
    // This setter and the two below are not virtual: an implementation decides where they write by
    // overriding the accessor.
    void SetHotkeys(EntryList<CharacterHotkey> entries) { Hotkeys() = entries; }
    void SetQuests(EntryList<CharacterQuest> entries) { Quests() = entries; }
    void SetCurrencies(EntryList<CharacterCurrency> entries) { Currencies() = entries; }
};

} // namespace Orvane
