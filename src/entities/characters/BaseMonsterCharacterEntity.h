#pragma once

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/characters/MonsterCharacter.h"

namespace Orvane {

class MonsterSpawnArea;

/// The damage that one attacker has dealt to a monster in its present life.
struct ReceivedDamageRecord {
    /// In unscaled seconds.
    double lastReceivedDamageTime = 0;
    int32_t totalReceivedDamage = 0;
};

/// A character that follows a monster definition: wild, from the map or a spawn area, or summoned by another.
/// What it decides to do is the business of a BaseMonsterActivityComponent beside it.
class BaseMonsterCharacterEntity : public BaseCharacterEntity {
public:
    static constexpr float TELEPORT_TO_SUMMONER_DELAY = 5;

    MonsterCharacter* characterDatabase = nullptr;
    bool isOverrideCharacteristic = false;
    MonsterCharacteristic overrideCharacteristic = MonsterCharacteristic::Normal;
    /// How long the body stays.
    float destroyDelay = 2;
    /// How long after that the monster comes back.
    float destroyRespawnDelay = 5;

    static void Describe(TypeBuilder<BaseMonsterCharacterEntity>& type);

    MonsterCharacter* CharacterDatabase() const { return characterDatabase; }
    MonsterCharacteristic Characteristic() const;
    int32_t DataId() const final { return characterDatabase ? characterDatabase->DataId() : 0; }
    /// The definition is the template's, and cannot be changed.
    void SetDataId(int32_t) final {}
    std::string EntityTitle() const override;
    EntityInfo GetInfo() const override;
    void PrepareRelatesData() override;

    MonsterSpawnArea* SpawnArea() const { return _spawnArea; }
    BaseMonsterCharacterEntity* SpawnPrefab() const { return _spawnPrefab; }
    int32_t SpawnLevel() const { return _spawnLevel; }
    Vector3 SpawnPosition() const { return _spawnPosition; }
    void SetSpawnArea(MonsterSpawnArea* spawnArea, BaseMonsterCharacterEntity* spawnPrefab, int32_t spawnLevel,
                      Vector3 spawnPosition);

    BaseCharacterEntity* Summoner() const;
    void SetSummoner(BaseCharacterEntity* summoner);
    SummonType GetSummonType() const { return _summonType; }
    void SetSummonType(SummonType summonType) { _summonType = summonType; }
    bool IsSummoned() const { return GetSummonType() != SummonType::None; }
    bool IsSummonedAndSummonerExisted() const { return IsSummoned() && Summoner(); }
    void Summon(BaseCharacterEntity& summoner, SummonType summonType, int32_t level);
    void UnSummon() { NetworkDestroy(); }

    /// Gives it its level, if it has none, and fills its vitals.
    virtual void InitStats();
    /// Ignores itself, the dead, and whatever it could not hurt.
    void SetAttackTarget(const IDamageableEntity* target);
    /// Removes the body after a while. Its spawn area then makes another; one from the map comes back itself.
    virtual void DestroyAndRespawn();

    using BaseCharacterEntity::GetMoveSpeed;
    float GetMoveSpeed(MovementState movementState, ExtraMovementState extraMovementState) const override;
    CharacterActionData GetAttackingData(bool isLeftHand) const override;
    CharacterActionData GetUsingSkillData(const BaseSkill* skill, bool isLeftHand) const override;
    float GetAttackDistance(bool isLeftHand) const override;
    float GetAttackFov(bool isLeftHand) const override;
    void SendServerState() override;

    void ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) override;
    void OnBuffHpDecrease(const EntityInfo& causer, int32_t amount) override;
    /// Rewards those who hurt it, by their share of its hit points, and drops its loot. A summon gives nothing.
    void Killed(const EntityInfo& lastAttacker) override;
    /// Credits the attacker, or its summoner, with damage that has just been taken, up to the hit points that were
    /// left.
    void RecordRecivingDamage(const EntityInfo& instigator, int32_t damage);
    /// The player behind a hit, directly or through a summon.
    static BasePlayerCharacterEntity* FindLastAttackerPlayer(const EntityInfo& lastAttacker);

protected:
    void EntityAwake() override;
    void OnSetup() override;
    void OnNetworkDestroy(uint8_t reason) override;
    void EntityUpdate() override;

private:
    void FollowSummoner();
    void DropLoot(float itemDropRate, const std::vector<std::string>& looters);
    Task<> RespawnRoutine(float delay);

    Engine::SyncField<uint32_t> _summonerObjectId{this, RELIABLY_TO_ALL};
    Engine::SyncField<SummonType> _summonType{this, RELIABLY_TO_ALL};

    /// In the order in which they first hit.
    OrderedMap<Ref<BaseCharacterEntity>, ReceivedDamageRecord> _receivedDamageRecords;
    Ref<MonsterSpawnArea> _spawnArea;
    BaseMonsterCharacterEntity* _spawnPrefab = nullptr;
    int32_t _spawnLevel = 0;
    Vector3 _spawnPosition;
    bool _isBeingRemoved = false;
    double _lastTeleportToSummonerTime = NEVER;
};

} // namespace Orvane
