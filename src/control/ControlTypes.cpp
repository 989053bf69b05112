/*
 * Gives the engine's type registry the component classes of the control code, grouped by role, and
 * puts shared input state back to its start. RegisterControlTypes only lists classes; how each
 * one's fields are named is left to the class's own Describe.
 */
#include "control/ControlTypes.h"

#include "control/AutoUsePotion.h"
#include "control/CharacterTargetIndicator.h"
#include "control/NearbyEntityDetector.h"
#include "control/ServerCharacter.h"
#include "control/camera/DefaultGameplayCameraController.h"
#include "control/camera/DefaultMinimapCameraController.h"
#include "control/camera/ResponsiveCamera.h"
#include "control/click/PlayerCharacterController.h"
#include "control/demo/CameraAndInputDemo.h"
#include "control/input/InputManager.h"
#include "control/input/InputSettingManager.h"
#include "control/input/mobile/MobileInputButtons.h"
#include "control/input/mobile/MobileInputConfig.h"
#include "control/input/mobile/MobileInputConfigManager.h"
#include "control/input/mobile/MobileInputToggles.h"
#include "control/input/mobile/MobileMovementJoystick.h"
#include "control/input/mobile/MobilePinchArea.h"
#include "control/settings/CameraRotationSpeedScaleSetting.h"
#include "control/settings/KeyBindingSetting.h"
#include "control/settings/MinimapRotationSetting.h"
#include "control/shooter/ShooterAreaSkillAimController.h"
#include "control/shooter/ShooterBuildAimController.h"
#include "control/shooter/ShooterGameplayCameraController.h"
#include "control/shooter/ShooterPlayerCharacterController.h"
#include "control/shooter/ZoomWeaponAbility.h"

namespace Orvane {

// BaseBuildAimController is abstract and so is not in these lists; DefaultBuildAimController names
// it as its base in Describe instead. A new component that content should be able to use needs a
// place in one of the calls below and its full definition included above.
void RegisterControlTypes() {
    namespace Types = Engine::Types;
    Types::Register<InputSettingManager, CameraRotationSpeedScaleSetting, MinimapRotationSetting, KeyBindingSetting>();
    Types::Register<MobileInputArea, MobileSwipeAndPinchArea, MobileInputConfig, MobileInputConfigManager>();
    Types::Register<MobileInputButton, MobileInputButtonByKeyCode, MobileInputToggle, MobileInputToggleByKeyCode,
                    MobileInputToggleAxis>();
    Types::Register<MobileMovementJoystick, MobileSwipeArea, MobilePinchArea>();
    Types::Register<FollowCamera, FollowCameraControls, ResponsiveCamera, CameraAndInputDemo>();
    Types::Register<DefaultGameplayCameraController, DefaultMinimapCameraController, ShooterGameplayCameraController>();
    // These classes have no include of their own above; their definitions arrive through the other
    // headers.
    Types::Register<DefaultAreaSkillAimController, DefaultBuildAimController, ShooterAreaSkillAimController,
                    ShooterBuildAimController>();
    Types::Register<PlayerCharacterController, ShooterPlayerCharacterController, ZoomWeaponAbility>();
    Types::Register<NearbyEntityDetector, AutoUsePotion, CharacterTargetIndicator, ServerCharacter>();
}

// NearbyEntityDetector and the aim controllers keep their state in their own members, so this call
// resets nothing of theirs.
void ResetControl() {
    InputManager::Reset();
}

} // namespace Orvane
