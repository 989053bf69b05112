/*
 * Brings the game up in stages, from creation to the home scene. OnCreate claims the singleton,
 * fills in missing settings and empties the registries; OnStart then hands over to the game
 * database, which calls LoadedGameData when it is done. That adds what the settings refer to,
 * builds the ammo index and the cash shop, and ends by raising onGameDataLoaded and loading the
 * home scene. The registries are static and shared, so the stages must keep this order. Which home
 * scene and gameplay interface are used depends on the device, through ForDevice.
 */
#include "gamedata/GameInstance.h"

#include "combat/effects/GameEffect.h"
#include "combat/rules/DefaultGameplayRule.h"
#include "core/DevExtUtils.h"
#include "core/presentation/IClientStartup.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scenes.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/database/ResourcesFolderGameDatabase.h"
#include "gamedata/equipment/ArmorType.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/AmmoType.h"
#include "gamedata/items/Item.h"
#include "gamedata/settings/DefaultGMCommands.h"
#include "gamedata/settings/NetworkSetting.h"
#include "gamedata/settings/NewCharacterSetting.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "gamedata/shop/CashPackage.h"
#include "gamedata/shop/CashShopDatabase.h"
#include "gamedata/shop/CashShopItem.h"
#include "host/saves/DefaultGameSaveSystem.h"
#include "models/equipment/EquipmentModelBonesSetupByHumanBodyBonesManager.h"
#include "world/features/DayNightTimeUpdater.h"

namespace Orvane {

namespace {

// `Standard` is named by the caller and `Setting` is deduced, so a pointer to a base type can
// receive a default of a derived type. A value that is already set is kept.
template <class Standard, class Setting>
void CreateIfUnset(Setting*& setting) {
    if (!setting)
        setting = Assets::Create<Standard>();
}

void IndexAmmoItems() {
    for (const auto& [dataId, item] : GameInstance::Items) {
        const IAmmoItem* ammo = ItemAs<IAmmoItem>(item);
        if (!ammo)
            continue;
        // The exception leaves LoadedGameData too, so neither the cash shop nor the home scene
        // follows.
        if (!ammo->GetAmmoType())
            throw std::runtime_error(fmt::format("The ammunition item '{}' names no ammo type", item->Id()));
        GameInstance::ItemsByAmmoType[ammo->GetAmmoType()->DataId()][dataId] = item;
    }
}

template <class Offer>
void AddOffers(Registry<Offer>& registry, const std::vector<Offer*>& offers) {
    for (Offer* offer : offers) {
        // The first offer with an id wins: if two share id 7, emplace refuses the second, which is
        // then not validated either. Null entries in the list are skipped.
        if (offer && registry.emplace(offer->DataId(), offer).second)
            offer->Validate();
    }
}

/// An item that is not registered counts as an empty slot, so whoever was given one would get nothing.
void WarnOfUnregisteredItems() {
    for (Asset* asset : Assets::Loaded()) {
        const BaseItem* item = Cast<BaseItem>(asset);
        // Compares the item itself and not just its id, so an item whose id is already taken by
        // another one is reported as well.
        if (item && ValueOr(GameInstance::Items, item->DataId()) != item) {
            Log::Warning(
                GameInstance::LogTag,
                "The item '{}' is used but not registered. List it in the game database, under an id of its own.",
                item->AssetName());
        }
    }
}

} // namespace

void GameInstance::Describe(TypeBuilder<GameInstance>& type) {
    // The other components of the first scene rely on the singleton when they are created.
    type.Order(-10000);
    DescribeSettings(type);
    type.Field("onGameDataLoaded", &GameInstance::onGameDataLoaded);
}

void GameInstance::OnCreate() {
    // Without graphics no display paces the loop, so the frame rate is capped by the setting.
    if (!Engine::Application::HasGraphics())
        Engine::Application::SetFrameCap(serverTargetFrameRate);
    // Leaves before anything shared is touched, so the first instance keeps its preventions and
    // its registries.
    if (_singleton) {
        Destroy(&Owner());
        return;
    }
    World::KeepAcrossScenes(Owner());
    _singleton = this;
    // Preventions must be added after this point to count, for instance by the startup callback
    // below or by an "Awake" hook.
    loadHomeScenePreventions.clear();
    if (IClientStartup::Current)
        IClientStartup::Current->OnGameInstanceCreated(*this);

    MakeDefaultEquipment();
    MakeDefaultServices();
    _ignoreRaycastLayersValues.insert(ignoreRaycastLayers.begin(), ignoreRaycastLayers.end());
    // Comes before OnStart, which loads into the registries. The default weapon items made above
    // are held by members and are registered later, in RegisterSettingsData.
    ClearData();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Awake");
}

void GameInstance::MakeDefaultEquipment() {
    _defaultArmorType = Assets::Create<ArmorType>()->GenerateDefaultArmorType();
    _defaultWeaponType = Assets::Create<WeaponType>()->GenerateDefaultWeaponType();
    // Needs the default weapon type from the line above. Monsters get this item in any case, the
    // player only when the settings name no usable weapon.
    Item* bareHands = Assets::Create<Item>()->GenerateDefaultItem(_defaultWeaponType);
    _monsterWeaponItem = bareHands;
    // Tests through the cast to IWeaponItem, so a configured item that is not a weapon is replaced
    // too.
    if (!DefaultWeaponItem())
        defaultWeaponItem = bareHands;
    if (!defaultDamageElement)
        defaultDamageElement = Assets::Create<DamageElement>()->GenerateDefaultDamageElement(defaultDamageHitEffects);
}

void GameInstance::MakeDefaultServices() {
    CreateIfUnset<DefaultGameSaveSystem>(saveSystem);
    CreateIfUnset<DefaultGameplayRule>(gameplayRule);
    // The rule must exist by now, hence the order. The rates go back to 1 even for a rule that
    // came from the settings.
    gameplayRule->SetGoldRate(1);
    gameplayRule->SetExpRate(1);
    CreateIfUnset<DefaultDayNightTimeUpdater>(dayNightTimeUpdater);
    CreateIfUnset<DefaultGMCommands>(gmCommands);
    CreateIfUnset<EquipmentModelBonesSetupByHumanBodyBonesManager>(equipmentModelBonesSetupManager);
    CreateIfUnset<NetworkSetting>(networkSetting);
    CreateIfUnset<ResourcesFolderGameDatabase>(gameDatabase);
    CreateIfUnset<SocialSystemSetting>(socialSystemSetting);
}

void GameInstance::OnStart() {
    gameDatabase->LoadData(this);
}

void GameInstance::OnDestroy() {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "OnDestroy");
}

// The order matters: items that the hook or the settings add have to be in before the ammo index
// and the cash shop walk over the items, and before the check for unregistered ones.
void GameInstance::LoadedGameData() {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "LoadedGameData");
    RegisterSettingsData();
    IndexAmmoItems();
    RegisterCashShop();
    WarnOfUnregisteredItems();
    OnGameDataLoaded();
}

void GameInstance::RegisterSettingsData() const {
    // If the settings named no weapon, both entries come from the same bare hands item.
    AddItems({defaultWeaponItem, _monsterWeaponItem->Definition()});
    AddPoolingObjects(levelUpEffect);
    for (const auto* effects : {&stunEffects, &muteEffects, &freezeEffects, &defaultDamageHitEffects})
        AddPoolingObjects(*effects);
    if (newCharacterSetting)
        AddItems(newCharacterSetting->startItems);
    AddItems(startItems);
    if (warpPortalDatabase)
        AddMapWarpPortals(warpPortalDatabase->maps);
    if (npcDatabase)
        AddMapNpcs(npcDatabase->maps);
}

void GameInstance::RegisterCashShop() const {
    CashShopItems.clear();
    CashPackages.clear();
    if (cashShopDatabase) {
        AddOffers(CashShopItems, cashShopDatabase->cashStopItems);
        AddOffers(CashPackages, cashShopDatabase->cashPackages);
    }
    for (const auto& [dataId, item] : Items)
        item->GenerateCashShopItems();
}

void GameInstance::OnGameDataLoaded() {
    // The preventions are checked after the event, so a handler of it can still add one and hold
    // the home scene back.
    onGameDataLoaded.Raise();
    if (!DoNotLoadHomeScene())
        LoadHomeScene();
}

bool GameInstance::DoNotLoadHomeScene() const {
    // An entry that is present but false does not count: with one false and one true the answer is
    // true, and with no entries it is false.
    return std::ranges::any_of(loadHomeScenePreventions, [](const auto& entry) { return entry.second; });
}

Task<> GameInstance::LoadHomeScene() {
    if (HomeSceneName().empty())
        co_return;
    if (!Engine::Scenes::Exists(HomeSceneName())) {
        // Say which setting sent the game there, since the scene's own name does not tell where to look.
        const SceneReference* settings[] = {&homeScene, &homeMobileScene, &homeConsoleScene};
        constexpr std::string_view NAMES[] = {"homeScene", "homeMobileScene", "homeConsoleScene"};
        // Compares addresses, which works because HomeSceneNameReference returns a reference to
        // one of these three members and not a copy. On a phone with homeMobileScene set, the
        // match is at index 1, which gives the name "homeMobileScene". Both arrays must therefore
        // stay in the same order.
        const auto used = std::ranges::find(settings, &HomeSceneNameReference());
        const std::string_view setting = used == std::end(settings) ? NAMES[0] : NAMES[used - std::begin(settings)];
        const std::string& file = HomeSceneNameReference().WrittenIn();
        const std::string where = file.empty() ? "" : fmt::format(" in {}", file);
        Engine::Scenes::ReportFailure(
            HomeSceneName(),
            Engine::LoadError(fmt::format("The setting '{}' of the GameInstance{} names the home scene "
                                          "'{}', but there is no file scenes/{}.json",
                                          setting, where, HomeSceneName(), HomeSceneName())));
        co_return;
    }
    if (IClientStartup::Current)
        co_await IClientStartup::Current->LoadScene(HomeSceneName());
    else
        co_await Engine::Scenes::LoadAsync(HomeSceneName()).Done();
}

IWeaponItem* GameInstance::DefaultWeaponItem() const {
    return ItemAs<IWeaponItem>(defaultWeaponItem);
}

bool GameInstance::IsMobileTestInEditor() const {
    return IsInEditor &&
           (testInEditorMode == TestInEditorMode::Mobile || testInEditorMode == TestInEditorMode::MobileWithKeyInputs);
}

bool GameInstance::IsConsoleTestInEditor() const {
    return IsInEditor && testInEditorMode == TestInEditorMode::Console;
}

// Returns one of its arguments by reference, so callers must pass members and not temporaries.
// `isSet` is a member function to invoke on a variant, since asset and scene references tell
// differently whether they are set. On a phone with only homeScene set, the mobile variant fails
// the test and homeScene is returned. Mobile is tried first, so it wins when a mobile test runs on
// a console.
template <class T>
const T& GameInstance::ForDevice(const T& standard, const T& mobile, const T& console, auto isSet) const {
    if ((Engine::Application::IsMobile() || IsMobileTestInEditor()) && std::invoke(isSet, mobile))
        return mobile;
    if ((Engine::Application::IsConsole() || IsConsoleTestInEditor()) && std::invoke(isSet, console))
        return console;
    return standard;
}

const AssetRef<SceneObject>& GameInstance::UISceneGameplayPrefab() const {
    return ForDevice(uiSceneGameplayPrefab, uiSceneGameplayMobilePrefab, uiSceneGameplayConsolePrefab,
                     &AssetRef<SceneObject>::operator bool);
}

const std::string& GameInstance::HomeSceneName() const {
    return HomeSceneNameReference().SceneName();
}

const SceneReference& GameInstance::HomeSceneNameReference() const {
    return ForDevice(homeScene, homeMobileScene, homeConsoleScene, &SceneReference::IsSet);
}

} // namespace Orvane
