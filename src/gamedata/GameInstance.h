#pragma once

#include "gamedata/GameSession.h"
#include "gamedata/database/GameRegistries.h"
#include "gamedata/settings/GameSettings.h"

namespace Orvane {

class IWeaponItem;

/// The one game of this process. It outlives every scene, and has three parts: the settings (GameSettings), the
/// registries of game data (GameRegistries) and the handlers and the local player (GameSession).
///
/// When it is created it fills in the settings that are missing. When it starts it loads the game database, raises
/// `onGameDataLoaded` and goes to the home scene. A second one destroys itself.
class GameInstance : public Component, public GameSettings, public GameRegistries, public GameSession {
public:
    static constexpr std::string_view LogTag = "GameInstance";
    /// A tool that runs the game for authoring sets this, to make `testInEditorMode` count.
    static inline bool IsInEditor = false;

    /// While any of these is true, the home scene does not follow the loading of the data.
    OrderedMap<std::string, bool> loadHomeScenePreventions;
    Event<> onGameDataLoaded;

    static void Describe(TypeBuilder<GameInstance>& type);
    /// Null until one has been created.
    static GameInstance* Singleton() { return _singleton; }

    ArmorType* DefaultArmorType() const { return _defaultArmorType; }
    WeaponType* DefaultWeaponType() const { return _defaultWeaponType; }
    IWeaponItem* DefaultWeaponItem() const;
    IWeaponItem* MonsterWeaponItem() const { return _monsterWeaponItem; }
    const OrderedSet<int32_t>& IgnoreRaycastLayersValues() const { return _ignoreRaycastLayersValues; }

    bool IsMobileTestInEditor() const;
    bool IsConsoleTestInEditor() const;
    // These two choose by the kind of device.
    const AssetRef<SceneObject>& UISceneGameplayPrefab() const;
    const std::string& HomeSceneName() const;
    /// The one of the three home scene settings that this device uses.
    const SceneReference& HomeSceneNameReference() const;

    bool DoNotLoadHomeScene() const;
    Task<> LoadHomeScene();
    /// Completes the registries and announces them. The game database calls it when it has loaded.
    void LoadedGameData();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void MakeDefaultEquipment();
    void MakeDefaultServices();
    void RegisterSettingsData() const;
    void RegisterCashShop() const;
    void OnGameDataLoaded();
    /// The mobile or the console variant, if that is the device and the variant is set; else the standard one.
    template <class T>
    const T& ForDevice(const T& standard, const T& mobile, const T& console, auto isSet) const;

    static inline Ref<GameInstance> _singleton;

    ArmorType* _defaultArmorType = nullptr;
    WeaponType* _defaultWeaponType = nullptr;
    IWeaponItem* _monsterWeaponItem = nullptr;
    OrderedSet<int32_t> _ignoreRaycastLayersValues;
};

} // namespace Orvane
