/*
 * Gives the standard controllers their shared handling of cameras, action keys and hotkeys.
 * InitCameras must run before Setup, Desetup or LeadMinimapCamera, which use both cameras without
 * a null check. A hotkey first empties the skill queue and then goes to UseSkill or UseItem.
 * Equipment and usable items lead to requests at once, whereas skills and skill items are queued
 * until UseQueuedSkill starts them, and building items are handed to the subclass.
 */
#include "control/BaseStandardCharacterController.h"

#include "control/camera/DefaultMinimapCameraController.h"
#include "engine/scene/Application.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/skills/BaseSkill.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/ClientInventoryHandlersExtensions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "ui/shell/hud/BaseUISceneGameplay.h"

namespace Orvane {

void BaseStandardCharacterController::Describe(TypeBuilder<BaseStandardCharacterController>& type) {
    type.Base<BasePlayerCharacterController>();
    type.Field("gameplayCameraPrefab", &BaseStandardCharacterController::gameplayCameraPrefab);
    type.Field("minimapCameraPrefab", &BaseStandardCharacterController::minimapCameraPrefab);
    DescribeRotation(type);
}

void BaseStandardCharacterController::InitCameras(IGameplayCameraController& gameplayCamera) {
    _gameplayCamera = &gameplayCamera;
    _gameplayCamera->Init();
    // Only a minimap controller added here receives the prefab; one already on the object keeps
    // its own settings. Init follows for both.
    _minimapCamera = &FindOrAdd<IMinimapCameraController, DefaultMinimapCameraController>(
        [this](DefaultMinimapCameraController& added) { added.SetData(minimapCameraPrefab); });
    _minimapCamera->Init();
}

// Needs a playing character, because CameraTargetTransform() goes through Character().
void BaseStandardCharacterController::LeadMinimapCamera() {
    _minimapCamera->SetFollowingEntityTransform(&CameraTargetTransform());
    _minimapCamera->SetFollowingGameplayCameraTransform(_gameplayCamera->CameraTransform());
}

void BaseStandardCharacterController::Setup(BasePlayerCharacterEntity* characterEntity) {
    // The base creates the HUD and raises onSetup first, so listeners to that event run before the
    // cameras are given the character.
    BasePlayerCharacterController::Setup(characterEntity);
    _gameplayCamera->Setup(characterEntity);
    _minimapCamera->Setup(characterEntity);
}

void BaseStandardCharacterController::Desetup(BasePlayerCharacterEntity* characterEntity) {
    BasePlayerCharacterController::Desetup(characterEntity);
    _gameplayCamera->Desetup(characterEntity);
    _minimapCamera->Desetup(characterEntity);
}

// Both update passes walk this list. A new key must be added here, and the array size raised here
// and in the header, or its state is never advanced.
std::array<InputStateManager*, 6> BaseStandardCharacterController::ActionKeys() {
    return {&_activateInput,  &_pickupItemInput,  &_reloadInput,
            &_findEnemyInput, &_exitVehicleInput, &_switchEquipWeaponSetInput};
}

// Not an engine callback, unlike LateUpdate, so the subclass's frame code has to call it.
void BaseStandardCharacterController::UpdateActionKeys() {
    for (InputStateManager* key : ActionKeys())
        key->OnUpdate(Time::DeltaTime());
}

// A subclass that overrides this must call it too, or the keys miss the late half of their update.
void BaseStandardCharacterController::LateUpdate() {
    for (InputStateManager* key : ActionKeys())
        key->OnLateUpdate();
}

// The two keys are tested independently, so both requests can go out in one frame.
bool BaseStandardCharacterController::UseVehicleAndWeaponSetKeys() const {
    if (_exitVehicleInput.IsPress())
        Character().CallServerExitVehicle();
    if (_switchEquipWeaponSetInput.IsPress()) {
        GameInstance::ClientInventoryHandlers->RequestSwitchEquipWeaponSet(
            {.equipWeaponSet = static_cast<uint8_t>(Character().EquipWeaponSet() + 1)},
            ClientInventoryActions::ResponseSwitchEquipWeaponSet);
    }
    return _exitVehicleInput.IsPress() || _switchEquipWeaponSetInput.IsPress();
}

// One empty weapon is enough, whichever hand holds it.
bool BaseStandardCharacterController::HasEmptyMagazine() {
    const EquipWeaponsPtr weapons = Character().GetEquipWeapons();
    return weapons->rightHand->IsAmmoEmpty() || weapons->leftHand->IsAmmoEmpty();
}

bool BaseStandardCharacterController::IsOnMobile() {
    return Engine::Application::IsMobile() || CurrentGameInstance().IsMobileTestInEditor();
}

bool BaseStandardCharacterController::IsOnConsole() {
    return Engine::Application::IsConsole() || CurrentGameInstance().IsConsoleTestInEditor();
}

// The editor's test switches count as well, so a desktop editor testing mobile does not read raw
// axes.
bool BaseStandardCharacterController::ReadsRawAxes() {
    return !IsOnMobile() && !IsOnConsole();
}

bool BaseStandardCharacterController::IsHudBlocking() const {
    return UISceneGameplay() && UISceneGameplay()->IsBlockController();
}

void BaseStandardCharacterController::ShowSelectionOnHud(BaseGameEntity* entity) const {
    if (UISceneGameplay())
        UISceneGameplay()->SetTargetEntity(entity);
}

void BaseStandardCharacterController::UseHotkey(HotkeyType type, const std::string& relateId,
                                                const AimPosition& aimPosition) {
    // Cleared before any check, so a new hotkey drops the waiting skill even if it then leads to
    // nothing.
    ClearQueueUsingSkill();
    if (!HasOwnCharacter())
        return;
    if (type == HotkeyType::Item) {
        // Taken before the event, so that a listener's change survives until UseCarriedItem reads
        // it. A direct call to UseItem skips this step and equips into the set stored last.
        _hotkeyEquipWeaponSet = Character().EquipWeaponSet();
        onBeforeUseItemHotkey.Raise(relateId, aimPosition);
        UseItem(relateId, aimPosition);
        onAfterUseItemHotkey.Raise(relateId, aimPosition);
    } else if (type == HotkeyType::Skill) {
        onBeforeUseSkillHotkey.Raise(relateId, aimPosition);
        UseSkill(relateId, aimPosition);
        onAfterUseSkillHotkey.Raise(relateId, aimPosition);
    }
}

void BaseStandardCharacterController::UseSkill(const std::string& id, const AimPosition& aimPosition) {
    BaseSkill* skill = ValueOr(GameInstance::Skills, BaseGameData::MakeDataId(id));
    // An unknown skill, or one the character lacks, has level 0 and is not queued. The item index
    // keeps its default of -1, which marks the skill as the character's own.
    if (const int32_t level = skill ? ValueOr(GetCaches(Character()).Skills(), skill) : 0; level > 0)
        SetQueueUsingSkill(aimPosition, skill, level);
}

void BaseStandardCharacterController::UseItem(const std::string& id, const AimPosition& aimPosition) {
    // `id` is first taken as the id of a kind of item. If that kind exists the search ends here,
    // even when none is carried: the index is then negative and UseCarriedItem returns at once.
    if (const int32_t dataId = BaseGameData::MakeDataId(id); GameInstance::Items.contains(dataId)) {
        UseCarriedItem(IndexOfNonEquipItem(Character(), dataId), aimPosition);
        return;
    }

    // Otherwise `id` names one particular entry: a carried one is used, an equipped one is taken
    // off, and one that is not found is ignored.
    const std::optional<ItemLocation> place = FindItemById(Character(), id);
    if (place && place->inventoryType == InventoryType::NonEquipItems) {
        UseCarriedItem(place->itemIndex, aimPosition);
    } else if (place) {
        RequestUnEquipItem(*GameInstance::ClientInventoryHandlers, place->inventoryType, place->itemIndex,
                           place->equipWeaponSet, -1, ClientInventoryActions::ResponseUnEquipArmor,
                           ClientInventoryActions::ResponseUnEquipWeapon);
    }
}

void BaseStandardCharacterController::UseCarriedItem(int index, const AimPosition& aimPosition) {
    if (index < 0)
        return;
    const CharacterItem& entry = *Character().NonEquipItems()[index];
    const BaseItem* item = entry.GetItem();
    // The first matching kind decides, so the order of these tests matters for an item that fits
    // several.
    if (IsEquipment(item)) {
        RequestEquipItem(*GameInstance::ClientInventoryHandlers, Character(), index, _hotkeyEquipWeaponSet,
                         ClientInventoryActions::ResponseEquipArmor, ClientInventoryActions::ResponseEquipWeapon);
    } else if (const ISkillItem* scroll = entry.GetSkillItem()) {
        // The index goes into the queue so that the item is used along with the skill. A scroll at
        // index 4 that grants level 2 is queued with level 2 and itemIndex 4, and UseQueuedSkill
        // then calls UseSkillItem(4, ...).
        SetQueueUsingSkill(aimPosition, scroll->UsingSkill(), scroll->UsingSkillLevel(), index);
    } else if (IsBuilding(item)) {
        // Must be set before UseBuildingItem, and must stay valid until ConfirmBuild sends it.
        _buildingItemIndex = index;
        UseBuildingItem();
    } else if (IsUsable(item)) {
        Character().CallServerUseItem(index);
    }
}

bool BaseStandardCharacterController::UseQueuedSkill(bool isLeftHand) {
    // A copy is essential, as QueueUsingSkill() returns a reference to the very field that the
    // next line resets. Emptying the queue before the attempt means that a skill which fails to
    // start is not tried again.
    const UsingSkillData queued = QueueUsingSkill();
    ClearQueueUsingSkill();
    if (!queued.skill)
        return false;
    // Index 0 is a real slot, so only negative values mean the character's own skill.
    if (queued.itemIndex >= 0)
        return Character().UseSkillItem(queued.itemIndex, isLeftHand, SelectedGameEntityObjectId(), queued.aimPosition);
    return Character().UseSkill(queued.skill->DataId(), isLeftHand, SelectedGameEntityObjectId(), queued.aimPosition);
}

} // namespace Orvane
