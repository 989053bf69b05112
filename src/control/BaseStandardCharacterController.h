#pragma once

#include "control/BasePlayerCharacterController.h"
#include "control/aiming/BaseBuildAimController.h"
#include "control/camera/CameraControllerInterfaces.h"
#include "control/input/InputStateManager.h"

namespace Orvane {

class FollowCameraControls;

/// What the two standard controllers share: two cameras, the action keys and the hotkeys.
class BaseStandardCharacterController : public BasePlayerCharacterController, public BuildRotationSettings {
public:
    /// Carries the hotkey's related id and its aim.
    using HotkeyEvent = Event<const std::string&, const AimPosition&>;

    // For the camera controllers that are added when the object has none.
    FollowCameraControls* gameplayCameraPrefab = nullptr;
    FollowCameraControls* minimapCameraPrefab = nullptr;

    HotkeyEvent onBeforeUseSkillHotkey;
    HotkeyEvent onAfterUseSkillHotkey;
    HotkeyEvent onBeforeUseItemHotkey;
    HotkeyEvent onAfterUseItemHotkey;
    static void Describe(TypeBuilder<BaseStandardCharacterController>& type);

    /// The weapon set that an equipment hotkey equips into. A listener to onBeforeUseItemHotkey may change it.
    uint8_t HotkeyEquipWeaponSet() const { return _hotkeyEquipWeaponSet; }
    void SetHotkeyEquipWeaponSet(uint8_t weaponSet) { _hotkeyEquipWeaponSet = weaponSet; }

    IGameplayCameraController* CacheGameplayCameraController() const { return _gameplayCamera; }
    IMinimapCameraController* CacheMinimapCameraController() const { return _minimapCamera; }

    void UseHotkey(HotkeyType type, const std::string& relateId, const AimPosition& aimPosition) override;
    /// Queues a skill that the character has.
    virtual void UseSkill(const std::string& id, const AimPosition& aimPosition);
    /// `id` is that of an item, or of one of the character's entries. One that is equipped is taken off.
    virtual void UseItem(const std::string& id, const AimPosition& aimPosition);

protected:
    /// The object's own component of an interface, or else a new Default that `prepare` has been given.
    template <class Interface, class Default>
    Interface& FindOrAdd(auto prepare) {
        Interface* own = GetComponent<Interface>();
        return own ? *own : *AddComponent<Default>(prepare);
    }

    /// For OnCreate. It also finds or adds the minimap's.
    void InitCameras(IGameplayCameraController& gameplayCamera);
    void LeadMinimapCamera();
    /// The building item at `_buildingItemIndex` has been aimed.
    virtual void UseBuildingItem() = 0;
    /// Starts the queued skill, on what is selected, and empties the queue. Returns whether it started.
    bool UseQueuedSkill(bool isLeftHand);

    void UpdateActionKeys();
    /// Heeds the keys that leave a vehicle and switch the weapon set. Returns whether either was pressed.
    bool UseVehicleAndWeaponSetKeys() const;
    static bool HasEmptyMagazine();
    /// Whether keys give the movement axes their full value at once, as is wanted on a desktop.
    static bool ReadsRawAxes();
    static bool IsOnMobile();
    static bool IsOnConsole();
    bool IsHudBlocking() const;
    void ShowSelectionOnHud(BaseGameEntity* entity) const;

    void Setup(BasePlayerCharacterEntity* characterEntity) override;
    void Desetup(BasePlayerCharacterEntity* characterEntity) override;
    void LateUpdate() override;

    InputStateManager _activateInput{"Activate"};
    InputStateManager _pickupItemInput{"PickUpItem"};
    InputStateManager _reloadInput{"Reload"};
    InputStateManager _findEnemyInput{"FindEnemy"};
    InputStateManager _exitVehicleInput{"ExitVehicle"};
    InputStateManager _switchEquipWeaponSetInput{"SwitchEquipWeaponSet"};
    /// The hand of the next attack or skill.
    bool _isLeftHandAttacking = false;

private:
    std::array<InputStateManager*, 6> ActionKeys();
    void UseCarriedItem(int index, const AimPosition& aimPosition);

    Ref<IGameplayCameraController> _gameplayCamera;
    Ref<IMinimapCameraController> _minimapCamera;
    uint8_t _hotkeyEquipWeaponSet = 0;
};

} // namespace Orvane
