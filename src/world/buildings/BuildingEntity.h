#pragma once

#include "core/presentation/IGlobalDialogs.h"
#include "entities/ActivatableEntities.h"
#include "entities/DamageableEntity.h"
#include "gamedata/Amounts.h"
#include "gamedata/Reward.h"
#include "world/buildings/IBuildingSaveData.h"

namespace Orvane {

class BuildingArea;
class BuildingMaterial;
class PlayerCharacterBuildingComponent;

/// Something that a player has built: a wall, a floor, or the base of the kinds that do more.
///
/// The same template also makes the preview that follows the player's aim: a local copy, never spawned, on which
/// SetupAsBuildMode has been called.
class BuildingEntity : public DamageableEntity,
                       public IBuildingSaveData,
                       public IActivatableEntity,
                       public IHoldActivatableEntity {
public:
    /// By this much the aim keeps a preview inside `buildDistance`.
    static constexpr float BUILD_DISTANCE_BUFFER = 0.1f;

    /// Otherwise it needs a BuildingArea of one of its types.
    bool canBuildOnAnySurface = false;
    /// In 3D, limits the pitch of the surface's normal; that of a floor is 90.
    bool limitSurfaceHitNormalAngle = false;
    float limitSurfaceHitNormalAngleMin = 80;
    float limitSurfaceHitNormalAngleMax = 100;
    /// The older form of a list with one type.
    std::string buildingType;
    std::vector<std::string> buildingTypes;
    float buildDistance = 5;
    bool destroyWhenParentDestroyed = false;
    bool notBeingSelectedOnClick = true;
    int32_t maxHp = 100;
    /// In seconds; with 0 or less it stands for ever.
    float lifeTime = 0;
    std::vector<ItemAmount> droppingItems;
    float destroyDelay = 2;
    PasswordContentType passwordContentType = PasswordContentType::Pin;
    int32_t passwordLength = 6;
    Event<> onBuildingDestroy;
    Event<> onBuildingConstruct;

    /// What the aim has found under a preview. The controller writes it every frame.
    struct Aim {
        /// Null for a free placement.
        Ref<BuildingArea> buildingArea;
        bool hitSurface = false;
        Vector3 hitSurfaceNormal;
        /// Added to the yaw in a socket that allows it.
        float buildYRotation = 0;
    } aim;

    static void Describe(TypeBuilder<BuildingEntity>& type);

    std::string Id() const final { return _id; }
    void SetId(std::string value) final { _id = std::move(value); }
    std::string ParentId() const final { return _parentId; }
    void SetParentId(std::string value) final { _parentId = std::move(value); }
    int32_t EntityId() const final { return BaseGameEntity::EntityId(); }
    /// A standing building cannot change its template.
    void SetEntityId(int32_t) final {}
    int32_t CurrentHp() const override { return DamageableEntity::CurrentHp(); }
    void SetCurrentHp(int32_t value) override { DamageableEntity::SetCurrentHp(value); }
    float RemainsLifeTime() const final { return _remainsLifeTime; }
    void SetRemainsLifeTime(float value) final { _remainsLifeTime = value; }
    bool IsLocked() const final { return _isLocked; }
    void SetIsLocked(bool value) final { _isLocked = value; }
    /// Only the server has it.
    std::string LockPassword() const final { return _lockPassword; }
    void SetLockPassword(std::string value) final { _lockPassword = std::move(value); }
    Vec3 Position() const final { return Owner().Position(); }
    void SetPosition(Vec3 value) final { Owner().SetPosition(value); }
    Vec3 Rotation() const final { return Owner().EulerAngles(); }
    void SetRotation(Vec3 value) final { Owner().SetEulerAngles(value); }
    std::string CreatorId() const final { return _creatorId; }
    void SetCreatorId(std::string value) final { _creatorId = std::move(value); }
    std::string CreatorName() const final { return _creatorName; }
    void SetCreatorName(std::string value) final { _creatorName = std::move(value); }
    std::string ExtraData() const override { return {}; }
    void SetExtraData(std::string) override {}

    int32_t MaxHp() const override { return maxHp; }
    bool NotBeingSelectedOnClick() const override { return notBeingSelectedOnClick; }
    virtual bool Lockable() const { return false; }
    bool NeedsPassword() const { return Lockable() && IsLocked(); }
    bool IsCreator(const IPlayerCharacterData* playerCharacter) const;
    bool IsCreator(const std::string& characterId) const { return characterId == _creatorId.Value(); }

    /// On the server: drops what it drops, and leaves the world after `destroyDelay`.
    virtual void Destroy();
    void AddChildren(BuildingEntity& building) { _children.insert(&building); }
    bool CallAllOnBuildingConstruct() { return _allOnBuildingConstruct(); }
    bool CallAllOnBuildingDestroy() { return _allOnBuildingDestroy(); }

    // The preview.
    /// Turns every collider into a trigger, so that it only notices what is in its way.
    void SetupAsBuildMode(BasePlayerCharacterEntity* builder);
    bool IsBuildMode() const { return _isBuildMode; }
    BasePlayerCharacterEntity* Builder() const { return _builder; }
    bool CanBuild() const;
    bool IsPositionInBuildDistance(Vector3 builderPosition, Vector3 placePosition) const;
    void UpdateBuildingAreaSnapping();
    void RegisterMaterial(BuildingMaterial& material);

    // What is in the preview's way. Each returns whether it acted, which it does not for null or for the preview
    // itself.
    bool TriggerEnterEntity(const BaseGameEntity* entity);
    bool TriggerExitEntity(const BaseGameEntity* entity) { return TriggerExitComponent(entity); }
    bool TriggerEnterComponent(const Component* component);
    bool TriggerExitComponent(const Component* component);
    bool TriggerEnterGameObject(SceneObject* object);
    bool TriggerExitGameObject(SceneObject* object);

    void PrepareRelatesData() override;

    float GetActivatableDistance() const override;
    bool ShouldClearTargetAfterActivated() const override { return false; }
    bool ShouldBeAttackTarget() const override { return false; }
    bool ShouldNotActivateAfterFollowed() const override { return false; }
    bool CanActivate() const override { return false; }
    void OnActivate() override {}
    bool CanHoldActivate() const override { return !IsDead(); }
    void OnHoldActivate() override;

protected:
    void EntityAwake() override;
    void OnSetup() override;
    void EntityUpdate() override;
    void EntityLateUpdate() override;
    void OnNetworkDestroy(uint8_t reason) override;
    DamageOutcome ApplyReceiveDamage(const DamageHit& hit) override;
    void ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) override;

    /// One of the building calls that open something.
    using OpenCall = bool (PlayerCharacterBuildingComponent::*)(uint32_t objectId, const std::string& password);
    /// Makes the call for the playing character, after asking for the password if one is needed.
    void RequestOpening(OpenCall call);
    void DropOnGround(const CharacterItemPtr& item, RewardGivenType givenType);
    /// On the server, once, as the building is destroyed: what it holds beyond its own `droppingItems`.
    virtual void DropContents() {}

private:
    void AllOnBuildingConstruct() { onBuildingConstruct.Raise(); }
    void AllOnBuildingDestroy() { onBuildingDestroy.Raise(); }
    void ForgetParent() { _isParentFound = false; }
    void FindParent();

    Engine::SyncField<std::string> _id{this};
    Engine::SyncField<std::string> _parentId{this};
    Engine::SyncField<float> _remainsLifeTime{this};
    Engine::SyncField<bool> _isLocked{this};
    Engine::SyncField<std::string> _creatorId{this};
    Engine::SyncField<std::string> _creatorName{this};
    Engine::AllCall<&BuildingEntity::AllOnBuildingConstruct> _allOnBuildingConstruct{this};
    Engine::AllCall<&BuildingEntity::AllOnBuildingDestroy> _allOnBuildingDestroy{this};

    std::string _lockPassword;
    OrderedSet<Ref<BuildingEntity>> _children;
    bool _isParentFound = false;
    bool _isDestroyed = false;

    bool _isBuildMode = false;
    Ref<BasePlayerCharacterEntity> _builder;
    OrderedSet<Ref<SceneObject>> _triggerObjects;
    OrderedSet<Ref<BuildingMaterial>> _buildingMaterials;
};

} // namespace Orvane
