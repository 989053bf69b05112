#pragma once

#include "core/AnimActionType.h"
#include "gamedata/equipment/EquipmentModel.h"
#include "gamedata/model/AnimationTiming.h"
#include "models/ActionTiming.h"
#include "models/GameEntityModel.h"
#include "models/ModelCapabilities.h"
#include "models/equipment/EquipmentContainer.h"
#include "records/entries/CharacterBuff.h"
#include "records/entries/CharacterItem.h"
#include "records/entries/EquipWeapons.h"

namespace Orvane::Engine {
class AudioClip;
}

namespace Orvane {

class BaseCharacterModel;
class BaseEquipmentEntity;
class BaseSkill;
class CharacterModelManager;
class VehicleType;
class WeaponType;

/// The models that a character shows in the seats of one type of vehicle.
struct VehicleCharacterModel {
    VehicleType* vehicleType = nullptr;
    std::vector<Ref<BaseCharacterModel>> modelsForEachSeats;

    static void Describe(TypeBuilder<VehicleCharacterModel>& type);
};

/// What every character's model has, whatever animates it: the state that the entity feeds it, its equipment, its
/// buff effects and the timing of its actions.
///
/// Models form groups, such as a body and its poses in vehicle seats. One of a group is active at a time, and all of
/// them share the sockets, equipment and effects of the group's main model.
class BaseCharacterModel : public GameEntityModel,
                           public IMoveableModel,
                           public IHittableModel,
                           public IJumppableModel,
                           public IPickupableModel,
                           public IDeadableModel {
public:
    using WeaponSetList = EntryList<EquipWeapons>;
    using BuffList = EntryList<CharacterBuff>;
    /// By socket name or, for a sheathed weapon, by socket, weapon set and hand.
    using EquipmentModelMap = OrderedMap<std::string, EquipmentModel>;

    /// Active exactly while this model is.
    std::vector<Ref<SceneObject>> activateObjectsWhenSwitchModel;
    /// Inactive exactly while this model is active.
    std::vector<Ref<SceneObject>> deactivateObjectsWhenSwitchModel;
    std::vector<VehicleCharacterModel> vehicleModels;
    std::vector<EquipmentContainer> equipmentContainers;
    /// When false, equipment is put on `equipmentLayer` once.
    bool setEquipmentLayerFollowEntity = true;
    ObjectLayer equipmentLayer;

    static void Describe(TypeBuilder<BaseCharacterModel>& type);

    // The group.
    BaseCharacterModel* MainModel() const;
    bool IsMainModel() const { return MainModel() == this; }
    bool IsActiveModel() const { return _isActiveModel; }
    bool IsTpsModel() const { return _group == Group::Tps; }
    bool IsFpsModel() const { return _group == Group::Fps; }
    /// Null for a model outside any manager.
    CharacterModelManager* Manager() const { return _manager; }
    /// Makes it one of the manager's third-person models.
    void JoinManager(CharacterModelManager& manager);
    void JoinTpsGroup(BaseCharacterModel& mainModel) { JoinGroup(mainModel, Group::Tps); }
    void JoinFpsGroup(BaseCharacterModel& mainModel) { JoinGroup(mainModel, Group::Fps); }
    /// Makes a main model's sockets and seat models known. Only the first call counts.
    void InitCacheData();
    const std::unordered_map<int, VehicleCharacterModel>& CacheVehicleModels() const { return Shared().vehicleModels; }
    const EffectContainerMap& CacheEffectContainers() const override;
    /// Makes this the active model, taking over all that the previous one, if any, was showing.
    virtual void SwitchModel(BaseCharacterModel* previousModel);

    // What the entity feeds.
    bool IsDead() const { return _isDead; }
    float MoveAnimationSpeedMultiplier() const { return _moveAnimationSpeedMultiplier; }
    MovementState GetMovementState() const { return _movementState; }
    ExtraMovementState GetExtraMovementState() const { return _extraMovementState; }
    Vector2 Direction2D() const { return _direction2D; }
    bool IsFreezeAnimation() const { return _isFreezeAnimation; }
    void SetIsDead(bool isDead) final { _isDead = isDead; }
    void SetMoveAnimationSpeedMultiplier(float multiplier) final { _moveAnimationSpeedMultiplier = multiplier; }
    /// Also plays the move animation.
    void SetMovementState(MovementState movementState, ExtraMovementState extraMovementState, Vector2 direction2D,
                          bool isFreezeAnimation) final;
    /// Alive, standing and facing down.
    virtual void SetDefaultAnimations();

    // Equipment.
    const ItemList& EquipItems() const { return _equipItems; }
    const WeaponSetList& SelectableWeaponSets() const { return _selectableWeaponSets; }
    uint8_t EquipWeaponSet() const { return _equipWeaponSet; }
    bool IsWeaponsSheathed() const { return _isWeaponsSheathed; }
    /// Shows what changed, and leaves the rest as it is. The model shares the entries but not the lists.
    virtual void SetEquipItems(const ItemList& equipItems, const WeaponSetList& selectableWeaponSets,
                               uint8_t equipWeaponSet, bool isWeaponsSheathed);
    const EquipmentModelMap& EquippedModels() const { return Shared().equippedModels; }
    /// The objects that were made for EquippedModels, under the same keys.
    const std::unordered_map<std::string, Ref<SceneObject>>& EquippedModelObjects() const {
        return Shared().equippedModelObjects;
    }
    BaseEquipmentEntity* GetRightHandEquipmentEntity() const { return Shared().rightHandEntity; }
    BaseEquipmentEntity* GetLeftHandEquipmentEntity() const { return Shared().leftHandEntity; }
    /// Where that hand's missiles start, in the current pose; null when its weapon does not say.
    SceneObject* GetRightHandMissileDamageTransform() const;
    SceneObject* GetLeftHandMissileDamageTransform() const;
    void PlayEquippedWeaponLaunch(bool isLeftHand);
    void PlayEquippedWeaponReload(bool isLeftHand);
    void PlayEquippedWeaponReloaded(bool isLeftHand);
    void PlayEquippedWeaponCharge(bool isLeftHand);

    // Buffs.
    const BuffList& Buffs() const { return _buffs; }
    /// Starts the effects of buffs and ailments that are new, and ends those that are gone.
    virtual void SetBuffs(const BuffList& buffs);
    const OrderedMap<std::string, std::vector<Ref<GameEffect>>>& CacheEffects() const { return Shared().effects; }
    void InstantiateBuffEffect(const std::string& buffId, const std::vector<GameEffect*>& buffEffects);
    /// A key that has effects already keeps them.
    void CreateCacheEffect(const std::string& buffId, std::vector<Ref<GameEffect>> effects);
    void DestroyCacheEffect(const std::string& buffId);
    void DestroyCacheEffects();

    /// Whether something reads this model's pose every frame on a process without a screen: a collider on a bone,
    /// root motion, a model that always poses, or a root bone tilted to the ground. Others need their move animations
    /// only when a socket is read.
    bool IsPosedEveryFrameWithoutScreen() const;

    // Playing. `dataId` is the skill's for a skill, and otherwise the weapon type's.
    virtual void PlayMoveAnimation() = 0;
    virtual void PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                                     float playSpeedMultiplier = 1) = 0;
    virtual void PlaySkillCastClip(int dataId, float duration) = 0;
    /// Holds until it is stopped.
    virtual void PlayWeaponChargeClip(int dataId, bool isLeftHand) = 0;
    virtual void StopActionAnimation() = 0;
    virtual void StopSkillCastAnimation() = 0;
    virtual void StopWeaponChargeAnimation() = 0;
    void PlayHitAnimation() override {}
    float GetJumpAnimationDuration() override { return 0; }
    void PlayJumpAnimation() override {}
    void PlayPickupAnimation() override {}

    // Timing. A back-end answers the first three, and the rest follow from them.
    virtual int GetAttackRandomMax(int dataId, bool isLeftHand) = 0;
    virtual ActionTiming GetActionTiming(AnimActionType animActionType, int dataId, int animationIndex = 0) = 0;
    virtual SkillActivateAnimationType GetSkillActivateAnimationType(int dataId) = 0;

    int GetRightHandAttackRandomMax(int dataId) { return GetAttackRandomMax(dataId, false); }
    int GetLeftHandAttackRandomMax(int dataId) { return GetAttackRandomMax(dataId, true); }
    ActionTiming GetRightHandAttackAnimation(int dataId, int animationIndex);
    ActionTiming GetLeftHandAttackAnimation(int dataId, int animationIndex);
    /// Every peer that has the same seed picks the same variant.
    ActionTiming GetRandomRightHandAttackAnimation(int dataId, int randomSeed);
    ActionTiming GetRandomLeftHandAttackAnimation(int dataId, int randomSeed);
    ActionTiming GetSkillActivateAnimation(int dataId);
    ActionTiming GetRightHandReloadAnimation(int dataId);
    ActionTiming GetLeftHandReloadAnimation(int dataId);

    ActionTiming GetRandomRightHandAttackAnimation(const WeaponType& weaponType, int randomSeed);
    ActionTiming GetRandomLeftHandAttackAnimation(const WeaponType& weaponType, int randomSeed);
    ActionTiming GetSkillActivateAnimation(const BaseSkill& skill);
    ActionTiming GetRightHandReloadAnimation(const WeaponType& weaponType);
    ActionTiming GetLeftHandReloadAnimation(const WeaponType& weaponType);
    SkillActivateAnimationType UseSkillActivateAnimationType(const BaseSkill& skill);

protected:
    /// For this long after a model appears, it shows a death or a change of weapons as done instead of playing it.
    static constexpr double SETTLING_SECONDS = 1;

    /// This may already activate the model and play its move animation, before the back-end's own OnCreate goes on.
    void OnCreate() override;

    virtual void OnSwitchingToAnotherModel() {}
    virtual void OnSwitchedToAnotherModel() {}
    virtual void OnSwitchingToThisModel() {}
    virtual void OnSwitchedToThisModel() {}
    /// Binds an object that was made for a piece of equipment to the character's bones.
    virtual void AddingNewModel(const EquipmentModel& data, SceneObject& newModel,
                                const EquipmentContainer& equipmentContainer);

    void SetDirection2D(Vector2 direction) { _direction2D = direction; }
    void PlayActionSound(Engine::AudioClip* clip) const;
    /// An empty set while the weapons are sheathed, or when there is none at that index.
    static EquipWeaponsPtr WeaponSetInHand(const WeaponSetList& weaponSets, int index, bool isSheathed);
    /// The real seconds that a part of an action takes; none at a speed at which it would never end.
    static float AtSpeed(float seconds, float playSpeed) { return playSpeed > 0 ? seconds / playSpeed : 0; }

private:
    enum class Group { None, Tps, Fps };

    /// Found again when equipment is added.
    mutable std::optional<bool> _isPosedEveryFrameWithoutScreen;

    /// What a main model holds for its whole group.
    struct GroupData {
        bool isInitialized = false;
        std::unordered_map<int, VehicleCharacterModel> vehicleModels;
        std::unordered_map<std::string, EquipmentContainer> equipmentContainers;
        EquipmentModelMap equippedModels;
        std::unordered_map<std::string, Ref<SceneObject>> equippedModelObjects;
        OrderedMap<std::string, std::vector<Ref<GameEffect>>> effects;
        Ref<BaseEquipmentEntity> rightHandEntity;
        Ref<BaseEquipmentEntity> leftHandEntity;
    };

    struct EquipmentOffer;

    GroupData& Shared() const { return MainModel()->_groupData; }
    void JoinGroup(BaseCharacterModel& mainModel, Group group);
    void ApplySwitchObjects() const;
    BaseEquipmentEntity* HandEntity(bool isLeftHand) const;
    void KeepBuffEffect(const std::string& key, const std::vector<GameEffect*>& effects);

    void UpdateEquipmentModels();
    EquipmentModelMap ChooseEquipmentModels();
    void OfferWeaponSet(EquipmentModelMap& chosen, const EquipWeaponsPtr& weapons, std::optional<int> sheathedSet);
    void SetupEquippingModels(EquipmentModelMap& chosen, const std::vector<EquipmentModel>& models,
                              const EquipmentOffer& offer);
    /// Null for a position that is not a hand.
    Ref<BaseEquipmentEntity>* HandAt(const std::string& equipPosition) const;
    void ClearEquippedModel(const std::string& key);
    void ShowEquipmentModel(const std::string& key, const EquipmentModel& model);
    SceneObject* MakeEquipmentObject(const EquipmentModel& model, const EquipmentContainer& container);

    Ref<BaseCharacterModel> _mainModel;
    Ref<CharacterModelManager> _manager;
    Group _group = Group::None;
    bool _isActiveModel = false;
    GroupData _groupData;

    ItemList _equipItems;
    WeaponSetList _selectableWeaponSets;
    uint8_t _equipWeaponSet = 0;
    bool _isWeaponsSheathed = false;
    BuffList _buffs;
    std::vector<std::string> _wantedEffectKeys;

    bool _isDead = false;
    float _moveAnimationSpeedMultiplier = 0;
    MovementState _movementState = MovementState::None;
    ExtraMovementState _extraMovementState = ExtraMovementState::None;
    Vector2 _direction2D;
    bool _isFreezeAnimation = false;
};

} // namespace Orvane
