/*
 * Forms the groups of models and hands the character's state from one model to the next. A model
 * that finds a manager at creation joins it; a main model without one prepares its group and
 * activates itself. SwitchModel() then retires the previous model, takes over its movement,
 * equipment and buffs, and marks the new one active. Sockets, equipment and effects are reached
 * through the main model, so it must be known before they are used.
 */
#include "models/BaseCharacterModel.h"

#include "core/audio/AudioManager.h"
#include "engine/animation/Animated.h"
#include "entities/models/CharacterModelManager.h"
#include "gamedata/characters/VehicleType.h"
#include "models/ObjectLists.h"
#include "models/addons/CharacterAlignOnGround.h"

namespace Orvane {

void VehicleCharacterModel::Describe(TypeBuilder<VehicleCharacterModel>& type) {
    type.Field("vehicleType", &VehicleCharacterModel::vehicleType);
    type.Field("modelsForEachSeats", &VehicleCharacterModel::modelsForEachSeats);
}

void BaseCharacterModel::Describe(TypeBuilder<BaseCharacterModel>& type) {
    type.Base<GameEntityModel>();
    type.Field("activateObjectsWhenSwitchModel", &BaseCharacterModel::activateObjectsWhenSwitchModel);
    type.Field("deactivateObjectsWhenSwitchModel", &BaseCharacterModel::deactivateObjectsWhenSwitchModel);
    type.Field("vehicleModels", &BaseCharacterModel::vehicleModels);
    type.Field("equipmentContainers", &BaseCharacterModel::equipmentContainers);
    type.Field("setEquipmentLayerFollowEntity", &BaseCharacterModel::setEquipmentLayerFollowEntity);
    type.Field("equipmentLayer", &BaseCharacterModel::equipmentLayer);
}

void BaseCharacterModel::OnCreate() {
    GameEntityModel::OnCreate();
    // Inactive parents are searched too, so a model under a hidden manager still joins it.
    if (auto* manager = FindInParents<CharacterModelManager>(Inactive::Include)) {
        JoinManager(*manager);
    } else if (IsMainModel()) {
        // A seat model that has been claimed by its main model waits to be switched to.
        InitCacheData();
        SwitchModel(nullptr);
    }
}

void BaseCharacterModel::JoinManager(CharacterModelManager& manager) {
    _manager = &manager;
    // The entity is set before the manager receives the model, so that whatever InitTpsModel()
    // sets off can already reach it.
    SetCacheEntity(manager.Entity());
    manager.InitTpsModel(*this);
}

BaseCharacterModel* BaseCharacterModel::MainModel() const {
    // A model that has joined no group is its own main model. The cast lets const methods reach
    // the shared group data.
    return _mainModel ? _mainModel.Get() : const_cast<BaseCharacterModel*>(this);
}

void BaseCharacterModel::JoinGroup(BaseCharacterModel& mainModel, Group group) {
    _mainModel = &mainModel;
    _group = group;
    // Only the main model passes the group on; a seat model stops here and does not claim the
    // seats of its own vehicles.
    if (!IsMainModel())
        return;
    for (const VehicleCharacterModel& vehicle : vehicleModels) {
        for (BaseCharacterModel* seatModel : vehicle.modelsForEachSeats) {
            // Leaving out the model itself is what ends the recursion, as it would otherwise enter
            // this loop again without end.
            if (vehicle.vehicleType && seatModel && seatModel != this)
                seatModel->JoinGroup(*this, group);
        }
    }
}

void BaseCharacterModel::InitCacheData() {
    // Sets the flag and reads its old value in one step, so later calls do nothing.
    if (std::exchange(_groupData.isInitialized, true))
        return;
    JoinGroup(*this, _group);
    for (const VehicleCharacterModel& vehicle : vehicleModels) {
        if (vehicle.vehicleType)
            _groupData.vehicleModels.insert_or_assign(vehicle.vehicleType->DataId(), vehicle);
    }
    for (const EquipmentContainer& container : equipmentContainers)
        _groupData.equipmentContainers.try_emplace(container.equipSocket, container);
}

const GameEntityModel::EffectContainerMap& BaseCharacterModel::CacheEffectContainers() const {
    // The call on the main model ends in the base version, because there IsMainModel() holds.
    return IsMainModel() ? GameEntityModel::CacheEffectContainers() : MainModel()->CacheEffectContainers();
}

void BaseCharacterModel::SwitchModel(BaseCharacterModel* previousModel) {
    if (previousModel) {
        // The previous model's objects are switched before this one's, so an object that both
        // models list ends up as the new one wants it.
        previousModel->_isActiveModel = false;
        previousModel->OnSwitchingToAnotherModel();
        previousModel->ApplySwitchObjects();
    }
    OnSwitchingToThisModel();
    SetDefaultAnimations();
    if (previousModel) {
        // Has to follow SetDefaultAnimations(), which resets these values, and precede
        // SetMovementState(), which plays the move animation with them.
        _isDead = previousModel->_isDead;
        _moveAnimationSpeedMultiplier = previousModel->_moveAnimationSpeedMultiplier;
        SetMovementState(previousModel->_movementState, previousModel->_extraMovementState, previousModel->_direction2D,
                         previousModel->_isFreezeAnimation);
    }

    // The first switch has no previous model and applies what this one was given before it was
    // active. Within a group the shown pieces and effects are shared, so those that have not
    // changed stay in place.
    const BaseCharacterModel& source = previousModel ? *previousModel : *this;
    SetEquipItems(source._equipItems, source._selectableWeaponSets, source._equipWeaponSet, source._isWeaponsSheathed);
    SetBuffs(source._buffs);
    // ApplySwitchObjects() reads this flag, so it is set just before.
    _isActiveModel = true;
    ApplySwitchObjects();
    OnSwitchedToThisModel();
    if (previousModel)
        previousModel->OnSwitchedToAnotherModel();
}

void BaseCharacterModel::ApplySwitchObjects() const {
    SetAllActive(activateObjectsWhenSwitchModel, _isActiveModel);
    SetAllActive(deactivateObjectsWhenSwitchModel, !_isActiveModel);
}

void BaseCharacterModel::SetMovementState(MovementState movementState, ExtraMovementState extraMovementState,
                                          Vector2 direction2D, bool isFreezeAnimation) {
    _movementState = movementState;
    _extraMovementState = extraMovementState;
    _direction2D = direction2D;
    _isFreezeAnimation = isFreezeAnimation;
    // Comes last, since the back-end gets no arguments and has to read the stored state.
    PlayMoveAnimation();
}

void BaseCharacterModel::SetDefaultAnimations() {
    // Life and speed are reset first, because the call below already plays the move animation.
    _isDead = false;
    _moveAnimationSpeedMultiplier = 1;
    SetMovementState(MovementState::IsGrounded, ExtraMovementState::None, {0, -1}, false);
}

bool BaseCharacterModel::IsPosedEveryFrameWithoutScreen() const {
    if (!_isPosedEveryFrameWithoutScreen) {
        // Searches all children, inactive ones included, as they may be activated later. The
        // result is kept until AddingNewModel() drops it.
        _isPosedEveryFrameWithoutScreen =
            Owner().FindInChildren<CharacterAlignOnGround>(Inactive::Include) ||
            std::ranges::any_of(
                Owner().FindAllInChildren<Engine::Animated>(Inactive::Include),
                [](const Engine::Animated* animated) { return animated->IsPosedEveryFrameWithoutScreen(); });
    }
    return *_isPosedEveryFrameWithoutScreen;
}

void BaseCharacterModel::PlayActionSound(Engine::AudioClip* clip) const {
    AudioManager::PlaySfxClipAtAudioSource(clip, genericAudioSource);
}

} // namespace Orvane
