#include "ui/shell/ShellTypes.h"

#include "ui/shell/HudTypes.h"
#include "ui/shell/bundles/AssetBundleManager.h"
#include "ui/shell/bundles/UIAssetBundleErrorHandler.h"
#include "ui/shell/bundles/UIAssetBundleLoading.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/shell/home/LanGameEnableDisableEvents.h"
#include "ui/shell/home/UISceneHome.h"
#include "ui/shell/launch/ClientStartup.h"
#include "ui/shell/launch/SplashScreen.h"
#include "ui/shell/launch/SplashScreenFadeOut.h"
#include "ui/shell/launch/SplashScreenManager.h"
#include "ui/shell/launch/UINetworkSceneLoading.h"
#include "ui/shell/launch/UISceneLoading.h"
#include "ui/shell/lists/UIList.h"
#include "ui/shell/lists/UISelectionEntryDecorators.h"
#include "ui/shell/localization/LanguageSwitches.h"
#include "ui/shell/localization/TextSetters.h"
#include "ui/shell/navigation/NavigableWidgets.h"
#include "ui/shell/navigation/NavigationGroup.h"
#include "ui/shell/navigation/OnEnableEventOrEventSystemReady.h"
#include "ui/shell/navigation/UISendNavigationSetup.h"
#include "ui/shell/panels/UIBlockController.h"
#include "ui/shell/panels/UIClick.h"
#include "ui/shell/panels/UIGroup.h"
#include "ui/shell/panels/UIHistory.h"
#include "ui/shell/panels/UITabManager.h"
#include "ui/shell/panels/UIToggleGroup.h"
#include "ui/shell/panels/UIToggler.h"
#include "ui/shell/panels/UIVisibleFollowShownUIs.h"
#include "ui/shell/panels/UIWindow.h"
#include "ui/shell/placement/UIDragHandler.h"
#include "ui/shell/placement/UIFollowWorldObject.h"
#include "ui/shell/settings/SettingsTypes.h"
#include "ui/shell/wrappers/ComponentRegisters.h"
#include "ui/shell/wrappers/ToggleActivator.h"

namespace Orvane {

void RegisterShellTypes() {
    namespace Types = Engine::Types;
    RegisterSettingsTypes();
    RegisterHudTypes();
    Types::Register<UIBase, UIGroup, UIToggleGroup, UIVisibleFollowShownUIs, UIClick, UIBlockController>();
    Types::Register<UIHistory, UIStackManager, UIStackEntry, UIWindow, UIWindowGrip, UITabManager, UIToggler>();
    Types::Register<UIList, UISelectionEntryActiveObject, UISelectionEntryGraphicColors, UISelectionEntryImageSprite>();
    Types::Register<UIMessageDialog, UIInputDialog, UISceneGlobal>();
    Types::Register<TextWrapper, InputFieldWrapper, DropdownWrapper, ToggleActivator>();
    Types::Register<TextWrapperRegister, InputFieldWrapperRegister, DropdownWrapperRegister>();
    Types::Register<UIDragHandler, UIFollowWorldPosition, UIFollowWorldObject>();
    Types::Register<TextSetterByLocaleKey, TextSetterByLanguageKeys, TextSetterByGameDataTitle,
                    TextSetterByGameDataDescription, UILanguageText, OnClickChangeLanguage, OnToggleChangeLanguage>();
    Types::Register<ClientStartup, SplashScreenManager, SplashScreen, SplashScreenFadeOut, UISceneLoading,
                    UINetworkSceneLoading>();
    Types::Register<UISceneHome, UILanConnection, UIDiscoveryEntry, UIDiscoveryEntrySelectionManager, UIDiscoveryList,
                    LanGameEnableDisableEvents>();
    Types::Register<AssetBundleManager, UIAssetBundleLoading, UIAssetBundleErrorHandler>();
    Types::Register<EventSystemManager, OnEnableEventOrEventSystemReady, UISendNavigationSetup, NavigationGroup,
                    NavigationChild>();
    Types::Register<Button001, Toggle001, Dropdown001, AdvancedDropdown001, InputField001, AdvancedInputField001,
                    Scrollbar001>();
}

void ResetShell() {
    UIStackManager::Clear();
    EventSystemManager::OnEventSystemReady().Clear();
    SplashScreenManager::lastScreen.reset();
}

} // namespace Orvane
