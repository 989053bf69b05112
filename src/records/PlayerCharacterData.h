/*
 * Joins the common record of CharacterData with a player's own fields and lists, and offers the
 * result to JSON and to the wire. Both bases inherit ICharacterData virtually, so CharacterData's
 * overrides also answer for the player interface; without that there would be two ICharacterData
 * parts, one of them unimplemented. The members added here never mark the cache, which depends
 * only on what the base class reports. A small comparer beside the record puts lists of characters
 * in order of their last update.
 */
#pragma once

#include "records/CharacterData.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

// Declared ahead so that the pointer alias can come before the class; a shared_ptr may name an
// incomplete type.
class PlayerCharacterData;
using PlayerCharacterDataPtr = std::shared_ptr<PlayerCharacterData>;

/// A player's character outside the world.
class PlayerCharacterData : public CharacterData, public IPlayerCharacterData {
public:
    std::string UserId() const override { return _userId; }
    // Takes the text by value and moves it in, so a temporary is not copied.
    void SetUserId(std::string value) override { _userId = std::move(value); }
    int32_t FactionId() const override { return _factionId; }
    // Like every setter in this class, it stores the value and leaves the cache alone. A derived
    // value that came to depend on the faction would need a mark here.
    void SetFactionId(int32_t value) override { _factionId = value; }
    float StatPoint() const override { return _statPoint; }
    void SetStatPoint(float value) override { _statPoint = value; }
    float SkillPoint() const override { return _skillPoint; }
    void SetSkillPoint(float value) override { _skillPoint = value; }
    int32_t Gold() const override { return _gold; }
    // Stores a negative amount as readily as any other, so a caller must check the balance before
    // it takes gold away.
    void SetGold(int32_t value) override { _gold = value; }
    int32_t UserGold() const override { return _userGold; }
    // Separate from Gold: moving money to the bank means lowering one and raising the other, and
    // neither setter does the other's part.
    void SetUserGold(int32_t value) override { _userGold = value; }
    int32_t UserCash() const override { return _userCash; }
    void SetUserCash(int32_t value) override { _userCash = value; }
    int32_t PartyId() const override { return _partyId; }
    void SetPartyId(int32_t value) override { _partyId = value; }
    int32_t GuildId() const override { return _guildId; }
    void SetGuildId(int32_t value) override { _guildId = value; }
    uint8_t GuildRole() const override { return _guildRole; }
    void SetGuildRole(uint8_t value) override { _guildRole = value; }
    int32_t SharedGuildExp() const override { return _sharedGuildExp; }
    void SetSharedGuildExp(int32_t value) override { _sharedGuildExp = value; }
    std::string CurrentMapName() const override { return _currentMapName; }
    void SetCurrentMapName(std::string value) override { _currentMapName = std::move(value); }
    Vec3 CurrentPosition() const override { return _currentPosition; }
    void SetCurrentPosition(Vec3 value) override { _currentPosition = value; }
    Vec3 CurrentRotation() const override { return _currentRotation; }
    void SetCurrentRotation(Vec3 value) override { _currentRotation = value; }
    std::string RespawnMapName() const override { return _respawnMapName; }
    void SetRespawnMapName(std::string value) override { _respawnMapName = std::move(value); }
    Vec3 RespawnPosition() const override { return _respawnPosition; }
    void SetRespawnPosition(Vec3 value) override { _respawnPosition = value; }
    int32_t MountDataId() const override { return _mountDataId; }
    void SetMountDataId(int32_t value) override { _mountDataId = value; }
    int64_t LastDeadTime() const override { return _lastDeadTime; }
    // Sixty-four bits are needed for the long run, since a signed 32-bit count of seconds ends at
    // 2147483647.
    void SetLastDeadTime(int64_t value) override { _lastDeadTime = value; }
    int64_t UnmuteTime() const override { return _unmuteTime; }
    void SetUnmuteTime(int64_t value) override { _unmuteTime = value; }
    int64_t LastUpdate() const override { return _lastUpdate; }
    // No other setter moves this time forward. Until it is set, the record keeps its place in a
    // list sorted by last update.
    void SetLastUpdate(int64_t value) override { _lastUpdate = value; }

    // Unlike the lists of the base class, the hotkeys, quests and currencies get no handler, so a
    // change to them causes no rebuild.
    EntryList<CharacterHotkey>& Hotkeys() override { return _hotkeys; }
    const EntryList<CharacterHotkey>& Hotkeys() const override { return _hotkeys; }
    EntryList<CharacterQuest>& Quests() override { return _quests; }
    const EntryList<CharacterQuest>& Quests() const override { return _quests; }
    EntryList<CharacterCurrency>& Currencies() override { return _currencies; }
    const EntryList<CharacterCurrency>& Currencies() const override { return _currencies; }

    /// Its keys in the JSON of web APIs: its own, then those of every character.
    void JsonMembers(auto& json) {
        // The keys repeat the accessor names, and each value read goes through the same virtual
        // setter that other code uses. A new field needs its line here, or JSON will not carry it.
        json.Property("UserId", UserId(), [this](std::string value) { SetUserId(std::move(value)); });
        json.Property("FactionId", FactionId(), [this](int32_t value) { SetFactionId(value); });
        json.Property("StatPoint", StatPoint(), [this](float value) { SetStatPoint(value); });
        json.Property("SkillPoint", SkillPoint(), [this](float value) { SetSkillPoint(value); });
        json.Property("Gold", Gold(), [this](int32_t value) { SetGold(value); });
        json.Property("UserGold", UserGold(), [this](int32_t value) { SetUserGold(value); });
        json.Property("UserCash", UserCash(), [this](int32_t value) { SetUserCash(value); });
        json.Property("PartyId", PartyId(), [this](int32_t value) { SetPartyId(value); });
        json.Property("GuildId", GuildId(), [this](int32_t value) { SetGuildId(value); });
        json.Property("GuildRole", GuildRole(), [this](uint8_t value) { SetGuildRole(value); });
        json.Property("SharedGuildExp", SharedGuildExp(), [this](int32_t value) { SetSharedGuildExp(value); });
        // The setter's lambda owns its string and can move it on into the field.
        json.Property("CurrentMapName", CurrentMapName(),
                      [this](std::string value) { SetCurrentMapName(std::move(value)); });
        json.Property("CurrentPosition", CurrentPosition(), [this](Vec3 value) { SetCurrentPosition(value); });
        json.Property("CurrentRotation", CurrentRotation(), [this](Vec3 value) { SetCurrentRotation(value); });
        json.Property("RespawnMapName", RespawnMapName(),
                      [this](std::string value) { SetRespawnMapName(std::move(value)); });
        json.Property("RespawnPosition", RespawnPosition(), [this](Vec3 value) { SetRespawnPosition(value); });
        json.Property("MountDataId", MountDataId(), [this](int32_t value) { SetMountDataId(value); });
        json.Property("LastDeadTime", LastDeadTime(), [this](int64_t value) { SetLastDeadTime(value); });
        json.Property("UnmuteTime", UnmuteTime(), [this](int64_t value) { SetUnmuteTime(value); });
        json.Property("LastUpdate", LastUpdate(), [this](int64_t value) { SetLastUpdate(value); });
        // The lists are handed over by reference, as in the base class, so they need no setter.
        json.Held("Hotkeys", Hotkeys());
        json.Held("Quests", Quests());
        json.Held("Currencies", Currencies());
        // This method hides the base's method of the same name, so the common keys must be asked
        // for explicitly. Without this call the JSON would lack the character's name, level, items
        // and the rest.
        CharacterData::JsonMembers(json);
    }

    // The whole character, with every section.
    void Serialize(Engine::WireWriter& writer) const;
    // Takes what Serialize wrote, so a change to the layout on one side needs the same change on
    // the other.
    void Deserialize(Engine::WireReader& reader);

private:
    std::string _userId;
    // Zero until set, like the other numbers, so a new record starts with no gold and no points.
    int32_t _factionId = 0;
    float _statPoint = 0;
    float _skillPoint = 0;
    int32_t _gold = 0;
    int32_t _userGold = 0;
    int32_t _userCash = 0;
    int32_t _partyId = 0;
    int32_t _guildId = 0;
    uint8_t _guildRole = 0;
    int32_t _sharedGuildExp = 0;
    std::string _currentMapName;
    Vec3 _currentPosition;
    Vec3 _currentRotation;
    std::string _respawnMapName;
    Vec3 _respawnPosition;
    int32_t _mountDataId = 0;
    int64_t _lastDeadTime = 0;
    int64_t _unmuteTime = 0;
    int64_t _lastUpdate = 0;
    // These three are outside the base class's constructor, which subscribes only to its own
    // lists.
    EntryList<CharacterHotkey> _hotkeys;
    EntryList<CharacterQuest> _quests;
    EntryList<CharacterCurrency> _currencies;
};

/// Orders characters by when they were last played. It also serves as the predicate of a sort.
class PlayerCharacterDataLastUpdateComparer {
public:
    // Sets the direction in place and returns the same comparer, so the call can be chained. A
    // comparer that was just made is ascending already.
    PlayerCharacterDataLastUpdateComparer& Asc();
    // Puts the latest update first: for x at 200 and y at 100, Compare gives 1 * -1 = -1, so x
    // goes before y. Set the direction before handing the comparer to a sort, since the standard
    // algorithms take it by value.
    PlayerCharacterDataLastUpdateComparer& Desc();

    /// -1, 0 or 1. A missing character comes first in either order.
    int Compare(const PlayerCharacterData* x, const PlayerCharacterData* y) const;
    // Equal times give 0 and so false both ways, as a sort predicate must. Null pointers are
    // allowed and go to the front.
    bool operator()(const PlayerCharacterDataPtr& x, const PlayerCharacterDataPtr& y) const {
        return Compare(x.get(), y.get()) < 0;
    }

private:
    // 1 for oldest first, -1 for newest first. It must be one of these two, as Compare multiplies
    // its result by it.
    int _sortMultiplier = 1;
};

} // namespace Orvane
