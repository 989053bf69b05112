#include "ui/shell/HudTypes.h"

#include "ui/shell/activators/CharacterActivators.h"
#include "ui/shell/activators/CharacterImages.h"
#include "ui/shell/activators/ControllerActivators.h"
#include "ui/shell/activators/DeleteUIComponentsFromChildren.h"
#include "ui/shell/activators/DialogActivators.h"
#include "ui/shell/activators/DoActionWhileAliveOnly.h"
#include "ui/shell/activators/UIUserCurrencies.h"
#include "ui/shell/hotkeys/UICharacterHotkeyAssigner.h"
#include "ui/shell/hotkeys/UICharacterHotkeyDropHandler.h"
#include "ui/shell/hotkeys/UICharacterHotkeyJoystickEventHandler.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"
#include "ui/shell/hotkeys/UIStaticHotkeyJoystickEventHandler.h"
#include "ui/shell/hud/UICombatText.h"
#include "ui/shell/hud/UIGameMessageHandler.h"
#include "ui/shell/hud/UIMotion.h"
#include "ui/shell/hud/UINetworkTime.h"
#include "ui/shell/hud/UISceneGameplay.h"
#include "ui/shell/hud/UITooltip.h"
#include "ui/shell/minimap/MinimapCreator.h"
#include "ui/shell/minimap/UIMinimapRenderer.h"
#include "ui/shell/plates/UIDamageableEntity.h"

namespace Orvane {

void RegisterHudTypes() {
    namespace Types = Engine::Types;
    Types::Register<UICombatText, UIMotion, UITooltip, UIGameMessageHandler, UINetworkTime>();
    Types::Register<UIBaseGameEntity, UIDamageableEntity, UIMinimapRenderer, MinimapCreator>();
    Types::Register<ActivateButtonActivator, HoldActivateButtonActivator, PickUpButtonActivator, ZoomButtonActivator,
                    SetCrosshairColorWhileHitDamageable>();
    Types::Register<ExitVehicleActivator, ReloadButtonActivator, IsInSafeAreaActivator>();
    Types::Register<DismantleItemUIActivator, EnhanceSocketItemUIActivator, RefineItemUIActivator,
                    RepairItemUIActivator, ShopUIActivator, StorageUIActivator>();
    Types::Register<UIUserCurrencies, ImageBasedOnEquippedWeaponType, ImageBasedOnPlayingCharacterClass>();
    Types::Register<DoActionWhileAliveOnly, DeleteUIComponentsFromChildren>();
    Types::Register<UICharacterHotkeyPair, UICharacterHotkey, UICharacterHotkeys, UICharacterHotkeySelectionManager,
                    UICharacterHotkeyAssigner, UICharacterHotkeyDropHandler>();
    Types::Register<UICharacterHotkeyJoystickEventHandler, UIStaticHotkeyJoystickEventHandler>();
    Types::Register<UIToggleUI, UISceneGameplay>();
}

} // namespace Orvane
