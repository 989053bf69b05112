#pragma once

#include "core/AnimActionType.h"
#include "core/physics/IPhysicFunctions.h"
#include "entities/DamageableEntity.h"
#include "entities/PhysicFunctionsExtensions.h"
#include "entities/actions/ICharacterAttackComponent.h"
#include "entities/actions/ICharacterChargeComponent.h"
#include "entities/actions/ICharacterReloadComponent.h"
#include "entities/actions/ICharacterUseSkillComponent.h"
#include "entities/characters/CharacterInputState.h"
#include "entities/characters/EntityFilter.h"
#include "gamedata/AimPosition.h"
#include "gamedata/Reward.h"
#include "models/ActionTiming.h"
#include "records/caches/CharacterDataCache.h"
#include "records/entries/SyncLists.h"

namespace Orvane {

class BaseCharacterModel;
class CharacterModelManager;
class CharacterRace;
class CharacterRecoveryComponent;
class CharacterSkillAndBuffComponent;
struct ChatMessage;
struct CrosshairSetting;
struct DamageInfo;
struct DamageLaunch;

/// What an action is done with, and which animation shows it.
struct CharacterActionData {
    /// The right hand when the left was asked for and holds no weapon.
    bool isLeftHand = false;
    AnimActionType animActionType = AnimActionType::None;
    /// That of the skill or of the weapon's type.
    int32_t animationDataId = 0;
    CharacterItemPtr weapon;
};

/// What players and monsters share. It is a character record whose fields and lists are synchronised, so every rule
/// works on it as on a stored one.
///
/// A change to a list is announced in the character's next update, once for each list, with its last operation.
/// Only the cooldowns are announced at once.
class BaseCharacterEntity : public DamageableEntity, public virtual ICharacterData {
public:
    using ListEvent = Event<Engine::ListOperation, int>;
    /// Carries who caused it, and the amount.
    using VitalEvent = Event<const EntityInfo&, int32_t>;

    /// The shortest time between the starts of two actions.
    static constexpr float ACTION_DELAY = 0.1f;
    static constexpr float RESPAWN_GROUNDED_CHECK_DURATION = 1;
    static constexpr float RESPAWN_INVINCIBLE_DURATION = 1;
    /// Added to every reach, because a character is never quite where its peers see it.
    static constexpr float FIND_ENTITY_DISTANCE_BUFFER = 1;

    // When left out, these are the entity's own object; missiles then start where melee damage does.
    Ref<SceneObject> meleeDamageTransform;
    Ref<SceneObject> missileDamageTransform;
    Ref<SceneObject> characterUiTransform;
    Ref<SceneObject> miniMapUiTransform;
    Ref<SceneObject> chatBubbleTransform;
    CharacterRace* race = nullptr;

    // Raised on every peer. Content may bind to these three.
    Event<> onDead;
    Event<> onRespawn;
    Event<> onLevelUp;

    Event<const std::string&> onIdChange;
    Event<const std::string&> onCharacterNameChange;
    Event<int32_t> onLevelChange;
    Event<int32_t> onExpChange;
    Event<bool> onIsImmuneChange;
    Event<int32_t> onCurrentMpChange;
    Event<int32_t> onCurrentFoodChange;
    Event<int32_t> onCurrentWaterChange;
    Event<uint8_t> onEquipWeaponSetChange;
    Event<bool> onIsWeaponsSheathedChange;
    Event<uint16_t> onPitchChange;
    Event<const AimPosition&> onAimPositionChange;
    Event<uint32_t> onTargetEntityIdChange;
    ListEvent onSelectableWeaponSetsOperation;
    ListEvent onAttributesOperation;
    ListEvent onSkillsOperation;
    ListEvent onSkillUsagesOperation;
    ListEvent onBuffsOperation;
    ListEvent onEquipItemsOperation;
    ListEvent onNonEquipItemsOperation;
    ListEvent onSummonsOperation;

    Event<const DamageLaunch&, const DamageInfo&> onAttackRoutine;
    Event<const DamageLaunch&> onUseSkillRoutine;
    Event<const DamageLaunch&> onLaunchDamageEntity;

    // Raised on the server.
    /// (enemy)
    Event<BaseCharacterEntity&> onNotifyEnemySpotted;
    /// (ally, enemy)
    Event<BaseCharacterEntity&, BaseCharacterEntity&> onNotifyEnemySpottedByAlly;
    /// (dataId, type, level, applier), when an entry is added.
    Event<int32_t, BuffType, int32_t, const EntityInfo&> onApplyBuff;
    VitalEvent onBuffHpRecovery;
    VitalEvent onBuffHpDecrease;
    VitalEvent onBuffMpRecovery;
    VitalEvent onBuffMpDecrease;
    VitalEvent onBuffStaminaRecovery;
    VitalEvent onBuffStaminaDecrease;
    VitalEvent onBuffFoodRecovery;
    VitalEvent onBuffFoodDecrease;
    VitalEvent onBuffWaterRecovery;
    VitalEvent onBuffWaterDecrease;

    static void Describe(TypeBuilder<BaseCharacterEntity>& type);

    // The record. The subclass says which definition it is.
    IVehicleEntity* PassengingVehicleEntity() const final { return BaseGameEntity::PassengingVehicleEntity(); }
    int32_t EntityId() const final { return BaseGameEntity::EntityId(); }
    /// An entity cannot change its template.
    void SetEntityId(int32_t) final {}
    std::string Title() const final { return BaseGameEntity::Title(); }
    void SetTitle(std::string value) final { BaseGameEntity::SetTitle(std::move(value)); }
    std::string CharacterName() const final { return syncTitle; }
    void SetCharacterName(std::string value) final { syncTitle = std::move(value); }
    std::string Id() const final { return _id; }
    void SetId(std::string value) final { _id = std::move(value); }
    int32_t Level() const final { return _level; }
    void SetLevel(int32_t value) final;
    int32_t Exp() const final { return _exp; }
    void SetExp(int32_t value) final { _exp = value; }
    int32_t CurrentHp() const final { return DamageableEntity::CurrentHp(); }
    void SetCurrentHp(int32_t value) final;
    int32_t CurrentMp() const final { return _currentMp; }
    void SetCurrentMp(int32_t value) final { _currentMp = value; }
    int32_t CurrentStamina() const final { return _currentStamina; }
    void SetCurrentStamina(int32_t value) final { _currentStamina = value; }
    int32_t CurrentFood() const final { return _currentFood; }
    void SetCurrentFood(int32_t value) final { _currentFood = value; }
    int32_t CurrentWater() const final { return _currentWater; }
    void SetCurrentWater(int32_t value) final { _currentWater = value; }
    int32_t IconDataId() const override { return _iconDataId; }
    void SetIconDataId(int32_t value) override { _iconDataId = value; }
    int32_t FrameDataId() const override { return _frameDataId; }
    void SetFrameDataId(int32_t value) override { _frameDataId = value; }
    int32_t TitleDataId() const override { return _titleDataId; }
    void SetTitleDataId(int32_t value) override { _titleDataId = value; }
    uint8_t EquipWeaponSet() const final { return _equipWeaponSet; }
    void SetEquipWeaponSet(uint8_t value) final;
    EntryList<EquipWeapons>& SelectableWeaponSets() final { return _selectableWeaponSets; }
    const EntryList<EquipWeapons>& SelectableWeaponSets() const final { return _selectableWeaponSets; }
    EntryList<CharacterAttribute>& Attributes() final { return _attributes; }
    const EntryList<CharacterAttribute>& Attributes() const final { return _attributes; }
    EntryList<CharacterSkill>& Skills() final { return _skills; }
    const EntryList<CharacterSkill>& Skills() const final { return _skills; }
    EntryList<CharacterSkillUsage>& SkillUsages() final { return _skillUsages; }
    const EntryList<CharacterSkillUsage>& SkillUsages() const final { return _skillUsages; }
    EntryList<CharacterBuff>& Buffs() final { return _buffs; }
    const EntryList<CharacterBuff>& Buffs() const final { return _buffs; }
    EntryList<CharacterItem>& EquipItems() final { return _equipItems; }
    const EntryList<CharacterItem>& EquipItems() const final { return _equipItems; }
    EntryList<CharacterItem>& NonEquipItems() final { return _nonEquipItems; }
    const EntryList<CharacterItem>& NonEquipItems() const final { return _nonEquipItems; }
    EntryList<CharacterSummon>& Summons() final { return _summons; }
    const EntryList<CharacterSummon>& Summons() const final { return _summons; }
    /// Leaves out what is not armour, and the earlier of two pieces for one place.
    void SetEquipItems(ItemList entries) final;
    CharacterDataCache& CacheStorage() const final { return _cache; }

    /// The derived values as of the last rebuild, which follows a change by a frame at most. GetCaches never lags.
    CharacterDataCache& CachedData() const { return _cache; }
    /// Whether a change has yet to be announced.
    bool IsRecaching() const;
    /// Announces the changes to the lists, and rebuilds the derived values if there were any.
    void MakeCaches();
    void ForceMakeCaches();
    int32_t MaxHp() const override { return _cache.MaxHp(); }
    int32_t MaxMp() const { return _cache.MaxMp(); }
    int32_t MaxStamina() const { return _cache.MaxStamina(); }
    int32_t MaxFood() const { return _cache.MaxFood(); }
    int32_t MaxWater() const { return _cache.MaxWater(); }
    bool IsImmune() const override { return DamageableEntity::IsImmune() || _respawnInvincibleCountDown > 0; }
    bool IsHide() const override { return _cache.IsHide(); }
    float RespawnGroundedCheckCountDown() const { return _respawnGroundedCheckCountDown; }
    float RespawnInvincibleCountDown() const { return _respawnInvincibleCountDown; }

    // Its components, which it adds if its template has none.
    CharacterModelManager* ModelManager() const { return _modelManager; }
    ICharacterAttackComponent* AttackComponent() const { return _attackComponent; }
    ICharacterUseSkillComponent* UseSkillComponent() const { return _useSkillComponent; }
    ICharacterReloadComponent* ReloadComponent() const { return _reloadComponent; }
    ICharacterChargeComponent* ChargeComponent() const { return _chargeComponent; }
    CharacterRecoveryComponent* RecoveryComponent() const { return _recoveryComponent; }
    CharacterSkillAndBuffComponent* SkillAndBuffComponent() const { return _skillAndBuffComponent; }
    IPhysicFunctions& AttackPhysicFunctions() const;
    IPhysicFunctions& FindPhysicFunctions() const;

    // Models and what is shown above it.
    GameEntityModel* Model() const override;
    /// The active third-person model.
    BaseCharacterModel* CharacterModel() const;
    BaseCharacterModel* FpsModel() const;
    float MoveAnimationSpeedMultiplier() const override;
    bool MuteFootstepSound() const override { return _cache.MuteFootstepSound(); }
    void PlayJumpAnimation() override;
    void PlayPickupAnimation() override;
    void PlayHitAnimation() override;
    void SetModelIsDead(bool isDead) override;
    void SetEquipItemsModels();
    /// Catches the models up with the move animations they were not yet given, before a socket of theirs is read.
    void BringModelsUpToDate();
    /// Has the equipment models rebuilt in the next update.
    void PrepareToSetEquipItemsModels() { _areEquipmentModelsStale = true; }
    /// Replaces the name plate by a copy of a template whose root has an INamePlate.
    virtual void InstantiateUI(const SceneObject* prefab);
    /// Replaces the chat bubble by a copy of a template whose root has an IChatBubble.
    virtual void InstantiateChatBubble(const SceneObject* prefab, const ChatMessage& chatMessage, float destroyDelay);
    SceneObject* UICharacterEntity() const { return _namePlate; }
    SceneObject* UIChatBubble() const { return _chatBubble; }

    // Aim and target. The owner sets them.
    bool IsWeaponsSheathed() const { return _isWeaponsSheathed; }
    void SetIsWeaponsSheathed(bool value) { _isWeaponsSheathed = value; }
    /// An aim that is not finite, which only a hostile peer sends, reads as none.
    AimPosition GetAimPosition() const { return _aimPosition->IsFinite() ? _aimPosition.Value() : AimPosition(); }
    void SetAimPosition(const AimPosition& aimPosition) { _aimPosition = aimPosition; }
    /// In degrees, from 0 to 360.
    float Pitch() const;
    void SetPitch(float degrees);
    void SetTargetEntity(const BaseGameEntity* entity);
    /// Null without a target, or when it is not a T.
    template <class T = BaseGameEntity>
    T* GetTargetEntity() const {
        return Cast<T>(FindSpawned<BaseGameEntity>(_targetEntityId));
    }

    // Where an attack would go. The forms without a DamageInfo take the hand's weapon, and may change the hand.
    AimPosition GetAttackAimPosition(bool& isLeftHand);
    AimPosition GetAttackAimPosition(bool& isLeftHand, Vector3 targetPosition);
    AimPosition GetAttackAimPositionByDirection(bool& isLeftHand, Vector3 direction, bool aimToTargetIfExisted = true);
    AimPosition GetAttackAimPosition(const DamageInfo& damageInfo, bool isLeftHand, bool aimToTargetIfExisted = true);
    AimPosition GetAttackAimPosition(const DamageInfo& damageInfo, bool isLeftHand, Vector3 targetPosition);
    AimPosition GetAttackAimPositionByDirection(const DamageInfo& damageInfo, bool isLeftHand, Vector3 direction,
                                                bool aimToTargetIfExisted = true);
    static AimPosition GetAttackAimPosition(Vector3 position, Vector3 targetPosition);

    // The edge of the field of view is outside it.
    bool IsPositionInFov(float fov, Vector3 position) const {
        return IsPositionInFov(fov, position, Owner().Forward());
    }
    bool IsPositionInFov(float fov, Vector3 position, Vector3 forward) const;
    bool IsPositionInFov2D(float fov, Vector3 position) const;
    bool IsPositionInFov3D(float fov, Vector3 position, Vector3 forward) const;
    bool IsEntityWhichLookingFor(const DamageableEntity* entity, const EntityFilter& filter) const;

    /// Each entity of class T once, in the order in which their colliders were found.
    template <class T = DamageableEntity>
    std::vector<T*> FindEntities(Vector3 origin, float distance, const EntityFilter& filter,
                                 LayerMask overlapMask) const {
        std::vector<T*> found;
        for (DamageableEntity* entity : FindDamageableEntities(origin, distance, filter, overlapMask)) {
            if (T* match = Cast<T>(entity))
                found.push_back(match);
        }
        return found;
    }

    template <class T = DamageableEntity>
    std::vector<T*> FindAliveEntities(Vector3 origin, float distance, EntityFilter filter,
                                      LayerMask overlapMask) const {
        filter.findForAlive = true;
        return FindEntities<T>(origin, distance, filter, overlapMask);
    }

    /// The nearest to the character, wherever the origin of the search is.
    template <class T = DamageableEntity>
    T* FindNearestEntity(Vector3 origin, float distance, const EntityFilter& filter, LayerMask overlapMask) const {
        const std::vector<T*> found = FindEntities<T>(origin, distance, filter, overlapMask);
        const auto distanceTo = [this](T* entity) {
            return Math::Distance(Owner().Position(), entity->Owner().Position());
        };
        return found.empty() ? nullptr : *std::ranges::min_element(found, {}, distanceTo);
    }

    template <class T = DamageableEntity>
    T* FindNearestAliveEntity(Vector3 origin, float distance, EntityFilter filter, LayerMask overlapMask) const {
        filter.findForAlive = true;
        return FindNearestEntity<T>(origin, distance, filter, overlapMask);
    }

    // These two allow FIND_ENTITY_DISTANCE_BUFFER more than the distance.
    template <class T>
    std::vector<T*> FindGameEntitiesInDistance(float distance, LayerMask overlayMask) const {
        return PhysicFunctionsExtensions::FindGameEntitiesInDistance<T>(
            FindPhysicFunctions(), Owner().Position(), distance + FIND_ENTITY_DISTANCE_BUFFER, overlayMask);
    }
    bool IsGameEntityInDistance(const ITargetableEntity& targetEntity, float distance,
                                bool includeUnHittable = true) const;

    /// Also tells its summons.
    virtual void NotifyEnemySpotted(BaseCharacterEntity& enemy);
    virtual void NotifyEnemySpottedByAlly(BaseCharacterEntity& ally, BaseCharacterEntity& enemy);

    // Starting an action, on the side that controls the character. Each returns whether it did.
    bool Attack(bool& isLeftHand);
    bool StartCharge(bool& isLeftHand);
    bool StopCharge();
    bool Reload(bool isLeftHand);
    bool UseSkill(int32_t dataId, bool isLeftHand, uint32_t targetObjectId, const AimPosition& aimPosition);
    bool UseSkillItem(int itemIndex, bool isLeftHand, uint32_t targetObjectId, const AimPosition& aimPosition);
    void InterruptCastingSkill() { _useSkillComponent->InterruptCastingSkill(); }
    void ClearActionStates();

    // Their checks. All but the reload's use up the action gate, also when they then refuse.
    /// The weapon to attack with, or null for a refusal.
    CharacterItemPtr ValidateAttack(bool& isLeftHand);
    bool ValidateUseSkill(int32_t dataId, bool isLeftHand, uint32_t targetObjectId);
    bool ValidateUseSkillItem(int itemIndex, bool isLeftHand, uint32_t targetObjectId);
    bool ValidateReload(bool isLeftHand) const;
    /// Whether ACTION_DELAY has passed since the gate last let an action through.
    bool CanDoNextAction() const;
    /// The action gate.
    bool UpdateLastActionTime();
    /// Whether the character's posture is one that the restriction forbids.
    bool IsRestrictedBy(const ActionRestriction& restriction) const;

    // From the magazine, or from the bag for a weapon without one.
    bool ValidateAmmo(const CharacterItemPtr& weapon, int32_t amount, bool validIfNoRequireAmmoType = true) const;
    bool DecreaseAmmos(const CharacterItemPtr& weapon, bool isLeftHand, int32_t amount,
                       DamageAmounts& increaseDamageAmounts, bool validIfNoRequireAmmoType = true);

    // The states of the running actions.
    bool IsAttacking() const { return _attackComponent->IsAttacking(); }
    double LastAttackEndTime() const { return _attackComponent->LastAttackEndTime(); }
    float MoveSpeedRateWhileAttacking() const { return _attackComponent->MoveSpeedRateWhileAttacking(); }
    MovementRestriction MovementRestrictionWhileAttacking() const {
        return _attackComponent->MovementRestrictionWhileAttacking();
    }
    float AttackTotalDuration() const { return _attackComponent->AttackTotalDuration(); }
    void SetAttackTotalDuration(float duration) { _attackComponent->SetAttackTotalDuration(duration); }
    const std::vector<float>& AttackTriggerDurations() const { return _attackComponent->AttackTriggerDurations(); }
    void SetAttackTriggerDurations(std::vector<float> durations) {
        _attackComponent->SetAttackTriggerDurations(std::move(durations));
    }

    bool IsUsingSkill() const { return _useSkillComponent->IsUsingSkill(); }
    BaseSkill* UsingSkill() const { return _useSkillComponent->UsingSkill(); }
    int32_t UsingSkillLevel() const { return _useSkillComponent->UsingSkillLevel(); }
    double LastUseSkillEndTime() const { return _useSkillComponent->LastUseSkillEndTime(); }
    float MoveSpeedRateWhileUsingSkill() const { return _useSkillComponent->MoveSpeedRateWhileUsingSkill(); }
    MovementRestriction MovementRestrictionWhileUsingSkill() const {
        return _useSkillComponent->MovementRestrictionWhileUsingSkill();
    }
    float UseSkillTotalDuration() const { return _useSkillComponent->UseSkillTotalDuration(); }
    void SetUseSkillTotalDuration(float duration) { _useSkillComponent->SetUseSkillTotalDuration(duration); }
    const std::vector<float>& UseSkillTriggerDurations() const {
        return _useSkillComponent->UseSkillTriggerDurations();
    }
    void SetUseSkillTriggerDurations(std::vector<float> durations) {
        _useSkillComponent->SetUseSkillTriggerDurations(std::move(durations));
    }
    bool IsCastingSkillCanBeInterrupted() const { return _useSkillComponent->IsCastingSkillCanBeInterrupted(); }
    bool IsCastingSkillInterrupted() const { return _useSkillComponent->IsCastingSkillInterrupted(); }
    float CastingSkillDuration() const { return _useSkillComponent->CastingSkillDuration(); }
    float CastingSkillCountDown() const { return _useSkillComponent->CastingSkillCountDown(); }

    bool IsReloading() const { return _reloadComponent->IsReloading(); }
    int32_t ReloadingAmmoAmount() const { return _reloadComponent->ReloadingAmmoAmount(); }
    double LastReloadEndTime() const { return _reloadComponent->LastReloadEndTime(); }
    float MoveSpeedRateWhileReloading() const { return _reloadComponent->MoveSpeedRateWhileReloading(); }
    MovementRestriction MovementRestrictionWhileReloading() const {
        return _reloadComponent->MovementRestrictionWhileReloading();
    }
    float ReloadTotalDuration() const { return _reloadComponent->ReloadTotalDuration(); }
    void SetReloadTotalDuration(float duration) { _reloadComponent->SetReloadTotalDuration(duration); }
    const std::vector<float>& ReloadTriggerDurations() const { return _reloadComponent->ReloadTriggerDurations(); }
    void SetReloadTriggerDurations(std::vector<float> durations) {
        _reloadComponent->SetReloadTriggerDurations(std::move(durations));
    }

    bool IsCharging() const { return _chargeComponent->IsCharging(); }
    bool WillDoActionWhenStopCharging() const { return _chargeComponent->WillDoActionWhenStopCharging(); }
    float MoveSpeedRateWhileCharging() const { return _chargeComponent->MoveSpeedRateWhileCharging(); }
    MovementRestriction MovementRestrictionWhileCharging() const {
        return _chargeComponent->MovementRestrictionWhileCharging();
    }

    // What it may do now.
    virtual bool IsPlayingAttackOrUseSkillAnimation() const { return IsAttacking() || IsUsingSkill(); }
    virtual bool IsPlayingReloadAnimation() const { return IsReloading(); }
    virtual bool IsPlayingActionAnimation() const {
        return IsPlayingAttackOrUseSkillAnimation() || IsPlayingReloadAnimation();
    }
    virtual bool CanDoActions() const;
    virtual bool CanAttack() const;
    virtual bool CanUseSkill() const;
    virtual bool CanUseItem() const;
    /// Why the character's items, gold, currencies and cash may not change now, or NONE: a write of them waits for the
    /// store, and whatever changed them meanwhile would be lost or doubled once it is kept. The rules that change them
    /// ask this.
    virtual UITextKeys HoldingsRefusal() const;
    /// Whether a write that waits for the store takes this item of the character's, bag or worn. What cannot wait for
    /// the store, as the ammo of a shot, leaves it be and spends what else the character holds.
    virtual bool IsItemBeingStored(const std::string& itemId) const;
    /// The same, as the rules that take items ask it of each entry.
    std::function<bool(const CharacterItem&)> ItemsBeingStored() const {
        return [this](const CharacterItem& item) { return IsItemBeingStored(item.id); };
    }
    virtual bool CanEquipItem() const { return CanManageItems(); }
    virtual bool CanUnEquipItem() const { return CanManageItems(); }
    virtual bool CanPickUpItem() const { return CanManageItems(); }
    virtual bool CanDropItem() const { return CanManageItems(); }
    virtual bool CanRepairItem() const { return CanManageItems(); }
    virtual bool CanRefineItem() const { return CanManageItems(); }
    virtual bool CanEnhanceSocketItem() const { return CanManageItems(); }
    virtual bool CanRemoveEnhancerFromItem() const { return CanManageItems(); }
    virtual bool CanDismentleItem() const { return CanManageItems(); }
    virtual bool CanSellItem() const { return CanManageItems(); }
    virtual bool CanMoveItem() const { return CanManageItems(); }
    using BaseGameEntity::GetMoveSpeed;
    float GetMoveSpeed(MovementState movementState, ExtraMovementState extraMovementState) const override;
    bool CanMove() const override;
    bool CanSprint() const override;
    bool CanWalk() const override;
    bool CanCrouch() const override;
    bool CanCrawl() const override;
    bool CanJump() const override;
    bool CanTurn() const override;

    // What an action needs.
    virtual CharacterActionData GetAttackingData(bool isLeftHand) const;
    virtual CharacterActionData GetReloadingData(bool isLeftHand) const;
    virtual CharacterActionData GetUsingSkillData(const BaseSkill* skill, bool isLeftHand) const;
    /// Every peer that has the same seed picks the same variant.
    ActionTiming GetRandomAnimationData(AnimActionType animActionType, int32_t skillOrWeaponTypeDataId,
                                        int32_t randomSeed) const;
    ActionTiming GetAnimationData(AnimActionType animActionType, int32_t skillOrWeaponTypeDataId,
                                  int animationIndex) const;
    virtual CrosshairSetting GetCrosshairSetting() const;
    virtual float GetAttackDistance(bool isLeftHand) const;
    virtual float GetAttackFov(bool isLeftHand) const;
    float GetAttackSpeed() const;
    float GetAnimSpeedRate(AnimActionType animActionType) const;
    DamageAmounts GetWeaponDamagesWithBuffs(const CharacterItemPtr& weapon) const;
    static std::string GetEquipPosition(std::string_view equipPositionId, uint8_t equipSlotIndex);
    void OnAttackRoutine(const DamageLaunch& launch, const DamageInfo& damageInfo) {
        onAttackRoutine.Raise(launch, damageInfo);
    }
    void OnUseSkillRoutine(const DamageLaunch& launch) { onUseSkillRoutine.Raise(launch); }
    void OnLaunchDamageEntity(const DamageLaunch& launch) { onLaunchDamageEntity.Raise(launch); }

    // Its condition. These are for the server.
    virtual void ApplyBuff(int32_t dataId, BuffType type, int32_t level, const EntityInfo& buffApplier,
                           const CharacterItemPtr& buffApplierWeapon);
    // None of these ten clamps: ValidateRecovery does.
    virtual void OnBuffHpRecovery(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffHpDecrease(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffMpRecovery(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffMpDecrease(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffStaminaRecovery(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffStaminaDecrease(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffFoodRecovery(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffFoodDecrease(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffWaterRecovery(const EntityInfo& causer, int32_t amount);
    virtual void OnBuffWaterDecrease(const EntityInfo& causer, int32_t amount);
    /// Brings the vitals into their ranges. If that leaves it dead, it runs Killed, once in each life.
    void ValidateRecovery(const EntityInfo& instigator);
    DamageOutcome ApplyReceiveDamage(const DamageHit& hit) override;
    void ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) override;
    /// Takes what death takes.
    virtual void Killed(const EntityInfo& lastAttacker);
    /// Call it when the character has been healed and moved: it starts a moment of grace and tells the clients.
    virtual void OnRespawn();
    void RewardExp(const Reward& reward, float multiplier, RewardGivenType rewardGivenType);
    void RewardCurrencies(const Reward& reward, float multiplier, RewardGivenType rewardGivenType);
    bool CallAllOnDead() { return _allOnDead(); }
    bool CallAllOnRespawn() { return _allOnRespawn(); }
    bool CallAllOnLevelUp() { return _allOnLevelUp(); }
    /// Spawns a vehicle and takes its driver's seat, at most once in the game's `mountDelay`.
    virtual void Mount(const VehicleEntity* mountEntityPrefab);
    void SetPassengingVehicle(uint8_t seatIndex, IVehicleEntity* vehicle) override;
    /// Shows a message to the character's player. `NONE` shows nothing.
    void SendGameMessage(UITextKeys message) const;

    // The owner's requests. Each returns whether it was sent.
    bool CallServerPickupItem(uint32_t objectId);
    bool CallServerPickupItemFromContainer(uint32_t objectId, int itemsContainerIndex, int32_t amount);
    bool CallServerPickupAllItemsFromContainer(uint32_t objectId);
    bool CallServerPickupNearbyItems();
    /// The call behind CallServerPickupItem, for a program that speaks for a character without a copy of it.
    const Engine::NetElement& PickupItemCall() const { return _serverPickupItem; }
    bool CallServerDropItem(int nonEquipIndex, int32_t amount);
    bool CallServerUnSummon(uint32_t objectId) { return _serverUnSummon(objectId); }
    /// In unscaled seconds.
    double LastUseItemTime() const { return _lastUseItemTime; }
    void SetLastUseItemTime(double time) { _lastUseItemTime = time; }

    void SendClientState() override;
    void SendServerState() override;
    void ReadClientStateAtServer(Engine::WireReader& reader) override;
    void ReadServerStateAtClient(Engine::WireReader& reader) override;

protected:
    /// A time before which nothing can have happened.
    static constexpr double NEVER = -std::numeric_limits<double>::infinity();

    void InitialRequiredComponents() override;
    void EntityAwake() override;
    void OnSetup() override;
    void EntityUpdate() override;
    void EntityOnDestroy() override;
    void OnTeleport(Vector3 position, Quaternion rotation) override;

    /// The answer that all the questions about moving, selling and improving items give, unless one is overridden.
    virtual bool CanManageItems() const { return true; }
    virtual void OnEquipWeaponSetChange(bool isInitial, uint8_t equipWeaponSet);
    virtual void OnIsWeaponsSheathedChange(bool isInitial, bool isWeaponsSheathed);
    /// Something that the derived values depend on has changed.
    void RequestRecaching();
    /// Puts copies of the templates under the character and under its place on the minimap, and gives it a name plate.
    void InstantiateAttachments(const std::vector<SceneObject*>& objects,
                                const std::vector<SceneObject*>& miniMapObjects,
                                const AssetRef<SceneObject>& namePlate);
    void WarnIfWithoutMovement() const;

    /// Has an event repeat every change of a field.
    template <class Value, class Argument>
    static void Relay(Engine::SyncField<Value>& field, Event<Argument>& event) {
        field.onChange.Add([&event](bool, const Value& value) { event.Raise(value); });
    }

    virtual void ServerPickupItem(uint32_t objectId);
    virtual void ServerPickupItemFromContainer(uint32_t objectId, int itemsContainerIndex, int32_t amount);
    virtual void ServerPickupAllItemsFromContainer(uint32_t objectId);
    virtual void ServerPickupNearbyItems();
    virtual void ServerDropItem(int nonEquipIndex, int32_t amount);
    virtual void ServerUnSummon(uint32_t objectId);
    virtual void AllOnDead();
    virtual void AllOnRespawn();
    virtual void AllOnLevelUp();

    /// In ten-thousandths of a turn.
    Engine::SyncField<uint16_t> _pitch{this};
    Engine::SyncField<uint32_t> _targetEntityId{this, RELIABLY_TO_ALL};

private:
    /// The last change of a list that has not been announced yet.
    struct SyncListRecachingState {
        bool isRecaching = false;
        Engine::ListOperation operation = Engine::ListOperation::Add;
        int index = 0;
    };

    /// The lists whose changes wait for the next update, in the order in which they are then announced.
    enum DeferredList {
        WEAPON_SETS,
        ATTRIBUTES,
        SKILLS,
        BUFFS,
        EQUIP_ITEMS,
        NON_EQUIP_ITEMS,
        SUMMONS,
        DEFERRED_LIST_COUNT
    };

    void WatchFields();
    void WatchLists();
    void DeferListEvent(DeferredList list, Engine::ListOperation operation, int index);
    void OnSkillUsagesOperation(Engine::ListOperation operation, int index);
    void OnBuffsOperation(Engine::ListOperation operation, int index);

    void UpdateFalling();
    /// Whether it has fallen out of the map, which kills it.
    bool UpdateDeadZone(float deltaTime);
    void UpdateModels(float deltaTime);
    bool AnimatesModelsThisFrame() const;
    /// Plays the move animations and advances the models by the time since they were last animated.
    void AnimateModels();
    void ForEachVisibleModel(const std::function<void(BaseCharacterModel&)>& action) const;
    void StandOnGround(Vector3 position);

    std::vector<DamageableEntity*> FindDamageableEntities(Vector3 origin, float distance, const EntityFilter& filter,
                                                          LayerMask overlapMask) const;
    /// What the running actions forbid together.
    MovementRestriction CurrentMovementRestriction() const;
    float ActionMoveSpeedRate() const;
    float GaitMoveSpeedRate(MovementState movementState, ExtraMovementState extraMovementState) const;
    bool IsOnDryGround() const;
    const DamageInfo& DamageInfoOfEitherHand(bool isLeftHand) const;
    bool AcceptSkill(const BaseSkill* skill, UITextKeys gameMessage) const;
    void CancelActions();

    bool IsBuffKeptOut(const Buff& buff) const;
    void AnnounceVitalChange(CombatAmountType type, const VitalEvent& event, const EntityInfo& causer, int32_t amount);
    void Die(const EntityInfo& lastAttacker);
    void RemoveSummonAt(int index);

    bool MayPickUp() const { return !IsDead() && CanPickUpItem(); }
    bool PlayPickupIf(bool isSent) { return isSent && CallAllPlayPickupAnimation(); }
    void SendCharacterState(StateSender sender);
    void ReadCharacterState(StateSender sender, Engine::WireReader& reader);

    Engine::SyncField<std::string> _id{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> _level{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> _exp{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> _currentMp{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> _currentStamina{this};
    Engine::SyncField<int32_t> _currentFood{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> _currentWater{this, RELIABLY_TO_ALL};
    Engine::SyncField<uint8_t> _equipWeaponSet{this, RELIABLY_TO_ALL};
    Engine::SyncField<bool> _isWeaponsSheathed{
        this, {.delivery = Engine::DeliveryMethod::ReliableOrdered, .mode = Engine::SyncMode::OwnerMulticast}};
    Engine::SyncField<AimPosition> _aimPosition{this, {.mode = Engine::SyncMode::OwnerMulticast}};

    SyncListEquipWeapons _selectableWeaponSets{this};
    SyncListCharacterAttribute _attributes{this};
    SyncListCharacterSkill _skills{this};
    SyncListCharacterSkillUsage _skillUsages{this, {.ownerOnly = true}};
    SyncListCharacterBuff _buffs{this};
    SyncListCharacterItem _equipItems{this};
    SyncListCharacterItem _nonEquipItems{this, {.ownerOnly = true}};
    SyncListCharacterSummon _summons{this, {.ownerOnly = true}};

    Engine::ServerCall<&BaseCharacterEntity::ServerPickupItem> _serverPickupItem{this};
    Engine::ServerCall<&BaseCharacterEntity::ServerPickupItemFromContainer> _serverPickupItemFromContainer{this};
    Engine::ServerCall<&BaseCharacterEntity::ServerPickupAllItemsFromContainer> _serverPickupAllItemsFromContainer{
        this};
    Engine::ServerCall<&BaseCharacterEntity::ServerPickupNearbyItems> _serverPickupNearbyItems{this};
    Engine::ServerCall<&BaseCharacterEntity::ServerDropItem> _serverDropItem{this};
    Engine::ServerCall<&BaseCharacterEntity::ServerUnSummon> _serverUnSummon{this};
    Engine::AllCall<&BaseCharacterEntity::AllOnDead> _allOnDead{this};
    Engine::AllCall<&BaseCharacterEntity::AllOnRespawn> _allOnRespawn{this};
    Engine::AllCall<&BaseCharacterEntity::AllOnLevelUp> _allOnLevelUp{this};

    Ref<CharacterModelManager> _modelManager;
    Ref<ICharacterAttackComponent> _attackComponent;
    Ref<ICharacterUseSkillComponent> _useSkillComponent;
    Ref<ICharacterReloadComponent> _reloadComponent;
    Ref<ICharacterChargeComponent> _chargeComponent;
    Ref<CharacterRecoveryComponent> _recoveryComponent;
    Ref<CharacterSkillAndBuffComponent> _skillAndBuffComponent;
    mutable std::unique_ptr<IPhysicFunctions> _attackPhysicFunctions;
    mutable std::unique_ptr<IPhysicFunctions> _findPhysicFunctions;
    Ref<SceneObject> _namePlate;
    Ref<SceneObject> _chatBubble;
    std::vector<Ref<SceneObject>> _attachments;

    mutable CharacterDataCache _cache;
    bool _isRecaching = false;
    std::array<SyncListRecachingState, DEFERRED_LIST_COUNT> _listChanges;
    bool _areEquipmentModelsStale = true;
    /// The time that has passed since the models were last animated, on a process without a screen.
    float _unanimatedSeconds = 0;

    int32_t _iconDataId = 0;
    int32_t _frameDataId = 0;
    int32_t _titleDataId = 0;
    /// Killed has run, and the character has had no hit points since.
    bool _hasDied = false;
    bool _lastGrounded = false;
    Vector3 _lastGroundedPosition;
    float _respawnGroundedCheckCountDown = 0;
    float _respawnInvincibleCountDown = 0;
    double _lastActionTime = NEVER;
    double _lastMountTime = NEVER;
    double _lastUseItemTime = NEVER;
};

} // namespace Orvane
