#pragma once

#include "entities/ActivatableEntities.h"
#include "entities/characters/BaseCharacterEntity.h"

namespace Orvane {

class ICraftingQueueSource;
class PlayerCharacterBuildingComponent;
class PlayerCharacterCraftingComponent;
class PlayerCharacterDealingComponent;
class PlayerCharacterNpcActionComponent;

/// A player's character in the world: the whole player record, the player's requests, and quests.
class BasePlayerCharacterEntity : public BaseCharacterEntity, public IPlayerCharacterData, public IActivatableEntity {
public:
    // The bounds of what a client may store in its hotkeys.
    static constexpr int MAX_HOTKEYS = 256;
    static constexpr size_t MAX_HOTKEY_TEXT_BYTES = 128;
    /// How long a character that dies on a map that brings the dead back waits for it.
    static constexpr double AUTO_RESPAWN_DELAY_SECONDS = 5;

    /// The classes that this template can show.
    std::vector<PlayerCharacter*> characterDatabases;
    /// When left out, the game's default controller.
    AssetRef<SceneObject> controllerPrefab;

    Event<int32_t> onDataIdChange;
    Event<int32_t> onFactionIdChange;
    Event<float> onStatPointChange;
    Event<float> onSkillPointChange;
    Event<int32_t> onGoldChange;
    Event<int32_t> onUserGoldChange;
    Event<int32_t> onUserCashChange;
    Event<int32_t> onPartyIdChange;
    Event<int32_t> onGuildIdChange;
    Event<int32_t> onIconDataIdChange;
    Event<int32_t> onFrameDataIdChange;
    Event<int32_t> onTitleDataIdChange;
    Event<bool> onIsWarpingChange;
    // Unlike those of the other lists, these are raised at once.
    ListEvent onHotkeysOperation;
    ListEvent onQuestsOperation;
    ListEvent onCurrenciesOperation;

    static void Describe(TypeBuilder<BasePlayerCharacterEntity>& type);

    int32_t DataId() const final { return _dataId; }
    void SetDataId(int32_t value) final;
    int32_t FactionId() const final { return _factionId; }
    void SetFactionId(int32_t value) final { _factionId = value; }
    float StatPoint() const final { return _statPoint; }
    void SetStatPoint(float value) final { _statPoint = value; }
    float SkillPoint() const final { return _skillPoint; }
    void SetSkillPoint(float value) final { _skillPoint = value; }
    int32_t Gold() const final { return _gold; }
    void SetGold(int32_t value) final { _gold = value; }
    int32_t UserGold() const final { return _userGold; }
    void SetUserGold(int32_t value) final { _userGold = value; }
    int32_t UserCash() const final { return _userCash; }
    void SetUserCash(int32_t value) final { _userCash = value; }
    int32_t PartyId() const final { return _partyId; }
    void SetPartyId(int32_t value) final { _partyId = value; }
    int32_t GuildId() const final { return _guildId; }
    void SetGuildId(int32_t value) final { _guildId = value; }
    std::string RespawnMapName() const final { return _respawnMapName; }
    void SetRespawnMapName(std::string value) final { _respawnMapName = std::move(value); }
    Vec3 RespawnPosition() const final { return _respawnPosition; }
    void SetRespawnPosition(Vec3 value) final { _respawnPosition = value; }
    int32_t IconDataId() const final { return _syncIconDataId; }
    void SetIconDataId(int32_t value) final { _syncIconDataId = value; }
    int32_t FrameDataId() const final { return _syncFrameDataId; }
    void SetFrameDataId(int32_t value) final { _syncFrameDataId = value; }
    int32_t TitleDataId() const final { return _syncTitleDataId; }
    void SetTitleDataId(int32_t value) final;
    int64_t LastDeadTime() const final { return _lastDeadTime; }
    void SetLastDeadTime(int64_t value) final { _lastDeadTime = value; }
    int64_t UnmuteTime() const final { return _unmuteTime; }
    void SetUnmuteTime(int64_t value) final { _unmuteTime = value; }
    bool IsWarping() const { return _isWarping; }
    void SetIsWarping(bool value) { _isWarping = value; }
    EntryList<CharacterHotkey>& Hotkeys() final { return _hotkeys; }
    const EntryList<CharacterHotkey>& Hotkeys() const final { return _hotkeys; }
    EntryList<CharacterQuest>& Quests() final { return _quests; }
    const EntryList<CharacterQuest>& Quests() const final { return _quests; }
    EntryList<CharacterCurrency>& Currencies() final { return _currencies; }
    const EntryList<CharacterCurrency>& Currencies() const final { return _currencies; }

    // Known on the server only.
    std::string UserId() const final { return _userId; }
    void SetUserId(std::string value) final { _userId = std::move(value); }
    uint8_t GuildRole() const final { return _guildRole; }
    void SetGuildRole(uint8_t value) final { _guildRole = value; }
    int32_t SharedGuildExp() const final { return _sharedGuildExp; }
    void SetSharedGuildExp(int32_t value) final { _sharedGuildExp = value; }
    int64_t LastUpdate() const final { return _lastUpdate; }
    void SetLastUpdate(int64_t value) final { _lastUpdate = value; }
    /// Above 0 for game masters.
    uint8_t UserLevel() const { return _userLevel; }
    void SetUserLevel(uint8_t value) { _userLevel = value; }
    /// For a server to raise while it is saving this character's storage.
    bool IsUpdatingStorage() const { return _isUpdatingStorage; }
    void SetIsUpdatingStorage(bool value) { _isUpdatingStorage = value; }

    // These follow from where the entity is and what it rides. The map and the mount cannot be set.
    std::string CurrentMapName() const final;
    void SetCurrentMapName(std::string) final {}
    Vec3 CurrentPosition() const final;
    void SetCurrentPosition(Vec3 value) final;
    Vec3 CurrentRotation() const final;
    void SetCurrentRotation(Vec3 value) final;
    int32_t MountDataId() const final;
    void SetMountDataId(int32_t) final {}

    PlayerCharacterBuildingComponent* Building() const { return _building; }
    PlayerCharacterCraftingComponent* Crafting() const { return _crafting; }
    PlayerCharacterDealingComponent* Dealing() const { return _dealing; }
    PlayerCharacterNpcActionComponent* NpcAction() const { return _npcAction; }
    bool IsDealing() const;

    /// -1 when this template cannot show that class.
    int IndexOfCharacterDatabase(int32_t dataId) const;
    void PrepareRelatesData() override;
    EntityInfo GetInfo() const override;
    bool CanDoActions() const override;
    bool CanUseItem() const override;
    /// On a server whose manager stores the character's holdings apart from the world.
    UITextKeys HoldingsRefusal() const override;
    bool IsItemBeingStored(const std::string& itemId) const override;
    /// Takes experience and, where the map says so, drops items.
    void Killed(const EntityInfo& lastAttacker) override;
    /// The dead character's drops wait for its holdings to be stored; it comes back only once they are made.
    bool AreDeathDropsWaiting() const { return _deathDropsWaiting.has_value(); }

    float GetActivatableDistance() const override;
    bool ShouldClearTargetAfterActivated() const override { return false; }
    bool ShouldBeAttackTarget() const override;
    bool ShouldNotActivateAfterFollowed() const override { return true; }
    bool CanActivate() const override { return !IsOwnerClient(); }
    void OnActivate() override;

    // The owner's requests. Each returns whether it was sent; the server checks everything again.
    /// The server obeys only for one of the game's `worldmapDestinations`, and takes the gold.
    bool CallServerTeleportWorldmap(int32_t reqGold, int32_t reqLevel, const BaseMapInfo* map, Vector3 position);
    bool CallServerUseItem(int index);
    bool CallServerUseGuildSkill(int32_t dataId);
    bool CallServerAssignHotkey(const std::string& hotkeyId, HotkeyType type, const std::string& id);
    /// The call behind CallServerEnterWarp, for a program that speaks for a character without a copy of it.
    const Engine::NetElement& EnterWarpCall() const { return _serverEnterWarp; }
    bool CallServerEnterWarp(uint32_t objectId);
    bool CallServerAppendCraftingQueueItem(uint32_t sourceObjectId, int32_t dataId, int32_t amount);
    bool CallServerChangeCraftingQueueItem(uint32_t sourceObjectId, int indexOfData, int32_t amount);
    bool CallServerCancelCraftingQueueItem(uint32_t sourceObjectId, int indexOfData);
    bool CallServerChangeQuestTracking(int32_t questDataId, bool isTracking);
    bool AssignItemHotkey(const std::string& hotkeyId, const CharacterItem& characterItem);
    bool AssignSkillHotkey(const std::string& hotkeyId, const CharacterSkill& characterSkill);
    bool UnAssignHotkey(const std::string& hotkeyId);
    /// Shows why, when the item itself is the reason for a refusal.
    bool ValidateRequestUseItem(int itemIndex);

    // Quests, on the server.
    virtual void ChangeQuestTracking(int32_t questDataId, bool isTracking);
    virtual void AcceptQuest(int32_t questDataId);
    /// A quest that is complete stays.
    virtual void AbandonQuest(int32_t questDataId);
    /// Takes the collected items and gives the rewards. A refusal changes nothing.
    virtual bool CompleteQuest(int32_t questDataId, uint8_t selectedRewardIndex);
    void OnKillMonster(const BaseMonsterCharacterEntity* monster);

protected:
    void InitialRequiredComponents() override;
    void EntityAwake() override;
    void SetupNetElements() override;
    void OnSetOwnerClient(bool isOwnerClient) override;
    void EntityOnSetOwnerClient() override;
    void EntityUpdate() override;
    void EntityOnDestroy() override;
    bool CanManageItems() const override;

private:
    void WatchPlayerFields();
    void SubscribeByIdAndName();
    void InstantiateController();
    void LoseExpForDeath();
    /// Drops what the map makes the dead drop. While the character's holdings are being stored the drops wait, and are
    /// made of what it holds once the store has answered: the store may be taking some of them away.
    void DropItemsForDeath(const EntityInfo& lastAttacker);
    /// On a map that brings the dead back, respawns the character a while after its death unless it is alive again.
    void ScheduleAutoRespawn();
    /// Null when there is no such queue, or the player may not use it.
    ICraftingQueueSource* FindCraftingQueue(uint32_t sourceObjectId);
    /// The index of the entry of a registered quest, or -1.
    int IndexOfKnownQuest(int32_t questDataId) const;
    void GiveQuestRewards(const Quest& quest, std::span<const ItemAmount> items);

    void ServerTeleportWorldmap(int32_t reqGold, int32_t reqLevel, const std::string& mapName, Vector3 position);
    void ServerUseItem(int itemIndex);
    void ServerUseGuildSkill(int32_t dataId);
    void ServerAssignHotkey(const std::string& hotkeyId, HotkeyType type, const std::string& relateId);
    void ServerEnterWarp(uint32_t objectId);
    void ServerAppendCraftingQueueItem(uint32_t sourceObjectId, int32_t dataId, int32_t amount);
    void ServerChangeCraftingQueueItem(uint32_t sourceObjectId, int indexOfData, int32_t amount);
    void ServerCancelCraftingQueueItem(uint32_t sourceObjectId, int indexOfData);
    void ServerChangeQuestTracking(int32_t questDataId, bool isTracking) {
        ChangeQuestTracking(questDataId, isTracking);
    }

    Engine::SyncField<int32_t> _dataId{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> _factionId{this, RELIABLY_TO_ALL};
    Engine::SyncField<float> _statPoint{this, RELIABLY_TO_OWNER};
    Engine::SyncField<float> _skillPoint{this, RELIABLY_TO_OWNER};
    Engine::SyncField<int32_t> _gold{this, RELIABLY_TO_OWNER};
    Engine::SyncField<int32_t> _userGold{this, RELIABLY_TO_OWNER};
    Engine::SyncField<int32_t> _userCash{this, RELIABLY_TO_OWNER};
    Engine::SyncField<int32_t> _partyId{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> _guildId{this, RELIABLY_TO_ALL};
    Engine::SyncField<std::string> _respawnMapName{this, RELIABLY_TO_OWNER};
    Engine::SyncField<Vec3> _respawnPosition{this, RELIABLY_TO_OWNER};
    Engine::SyncField<int32_t> _syncIconDataId{this, RELIABLY_TO_OWNER};
    Engine::SyncField<int32_t> _syncFrameDataId{this, RELIABLY_TO_OWNER};
    Engine::SyncField<int32_t> _syncTitleDataId{this, RELIABLY_TO_OWNER};
    Engine::SyncField<int64_t> _lastDeadTime{this, {.mode = Engine::SyncMode::ServerToOwner}};
    Engine::SyncField<int64_t> _unmuteTime{this};
    Engine::SyncField<bool> _isWarping{this, RELIABLY_TO_OWNER};
    SyncListCharacterHotkey _hotkeys{this, {.ownerOnly = true}};
    SyncListCharacterQuest _quests{this, {.ownerOnly = true}};
    SyncListCharacterCurrency _currencies{this, {.ownerOnly = true}};

    Engine::ServerCall<&BasePlayerCharacterEntity::ServerTeleportWorldmap> _serverTeleportWorldmap{this};
    Engine::ServerCall<&BasePlayerCharacterEntity::ServerUseItem> _serverUseItem{this};
    Engine::ServerCall<&BasePlayerCharacterEntity::ServerUseGuildSkill> _serverUseGuildSkill{this};
    Engine::ServerCall<&BasePlayerCharacterEntity::ServerAssignHotkey> _serverAssignHotkey{this};
    Engine::ServerCall<&BasePlayerCharacterEntity::ServerEnterWarp> _serverEnterWarp{this};
    Engine::ServerCall<&BasePlayerCharacterEntity::ServerAppendCraftingQueueItem> _serverAppendCraftingQueueItem{this};
    Engine::ServerCall<&BasePlayerCharacterEntity::ServerChangeCraftingQueueItem> _serverChangeCraftingQueueItem{this};
    Engine::ServerCall<&BasePlayerCharacterEntity::ServerCancelCraftingQueueItem> _serverCancelCraftingQueueItem{this};
    Engine::ServerCall<&BasePlayerCharacterEntity::ServerChangeQuestTracking> _serverChangeQuestTracking{this};

    Ref<PlayerCharacterBuildingComponent> _building;
    Ref<PlayerCharacterCraftingComponent> _crafting;
    Ref<PlayerCharacterDealingComponent> _dealing;
    Ref<PlayerCharacterNpcActionComponent> _npcAction;
    /// The local player's controller, on the client that owns the character.
    Ref<SceneObject> _controller;
    Engine::Task<> _autoRespawn;
    /// Who killed the character, while its death drops wait for its holdings to be stored.
    std::optional<EntityInfo> _deathDropsWaiting;
    std::string _userId;
    uint8_t _guildRole = 0;
    int32_t _sharedGuildExp = 0;
    int64_t _lastUpdate = 0;
    uint8_t _userLevel = 0;
    bool _isUpdatingStorage = false;
    /// The server's own clock for item use, which on a host must not be the one that the request has just stamped.
    double _lastServedItemTime = NEVER;
};

} // namespace Orvane
