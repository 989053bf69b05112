/*
 * Keeps a table that maps each name to an ordered list of keys, built from the default list and
 * the saved preferences. Loading and resetting share one rebuild and differ only in the member
 * function that settles each place: one reads a saved key, the other writes the default. A key's
 * index in its list is part of its preference key, so reordering the defaults changes which saved
 * value lands where. Later changes go through SetKeySetting, which updates table and preferences
 * together.
 */
#include "control/input/InputSettingManager.h"

#include "engine/base/Preferences.h"

namespace Orvane {

void InputSettingManager::InputSetting::Describe(TypeBuilder<InputSetting>& type) {
    type.Field("keyName", &InputSetting::keyName);
    type.Field("keyCode", &InputSetting::keyCode);
}

void InputSettingManager::Describe(TypeBuilder<InputSettingManager>& type) {
    type.Field("settings", &InputSettingManager::settings);
    type.Field("settingsSaveKeyPrefix", &InputSettingManager::settingsSaveKeyPrefix);
    type.Operation("ResetSettings", &InputSettingManager::ResetSettings);
}

void InputSettingManager::OnCreate() {
    // The whole owner goes, not just this component, and the early return keeps the first manager
    // as the singleton.
    if (_singleton) {
        Destroy(&Owner());
        return;
    }
    _singleton = this;
    World::KeepAcrossScenes(Owner().Root());
    Setup();
}

void InputSettingManager::Setup() {
    Rebuild(&InputSettingManager::LoadKeyBinding);
}

void InputSettingManager::ResetSettings() {
    Rebuild(&InputSettingManager::SaveKeyBinding);
}

void InputSettingManager::Rebuild(decltype(&InputSettingManager::LoadKeyBinding) choose) {
    // Without defaults the table is left as it was, not cleared.
    if (settings.empty())
        return;

    // Repeats are told by the defaults: a key that the player has moved to the first place must not cost the second.
    _bindings.clear();
    // Defaults Jump=Space, Jump=Space, Jump=J become the list [Space, J], so J has index 1, not 2.
    for (const auto& [keyName, keyCode] : settings) {
        if (std::vector<Engine::KeyCode>& keys = _bindings[keyName]; !Contains(keys, keyCode))
            keys.push_back(keyCode);
    }
    for (auto& [keyName, keys] : _bindings) {
        for (int index = 0; index < Count(keys); ++index)
            keys[index] = (this->*choose)(keyName, index, keys[index]);
    }
}

Engine::KeyCode InputSettingManager::GetKeySetting(std::string_view keyName, int index) const {
    const auto keys = _bindings.find(keyName);
    return keys != _bindings.end() && HasIndex(keys->second, index) ? keys->second[index] : Engine::KeyCode::None;
}

void InputSettingManager::SetKeySetting(std::string_view keyName, int index, Engine::KeyCode key) {
    if (const auto keys = _bindings.find(keyName); keys != _bindings.end() && HasIndex(keys->second, index))
        keys->second[index] = SaveKeyBinding(keyName, index, key);
}

// With the default prefix, "Jump" and index 1 give "SETTING_KEY_BIND_Jump_1". Changing the prefix
// leaves earlier saved keys unread.
std::string InputSettingManager::GetSaveKey(std::string_view keyName, int index) const {
    return fmt::format("{0}_{1}_{2}", settingsSaveKeyPrefix, keyName, index);
}

Engine::KeyCode InputSettingManager::LoadKeyBinding(std::string_view keyName, int index,
                                                    Engine::KeyCode defaultKey) const {
    // -1 lies outside the valid codes, so an absent entry and an out-of-range number both end in
    // the default.
    const int32_t saved = Engine::Preferences::GetInt(GetSaveKey(keyName, index), -1);
    return saved >= 0 && saved < Engine::KEY_CODE_COUNT ? static_cast<Engine::KeyCode>(saved) : defaultKey;
}

// Hands back the key it was given, so that it has the signature of LoadKeyBinding and Rebuild can
// take either.
Engine::KeyCode InputSettingManager::SaveKeyBinding(std::string_view keyName, int index, Engine::KeyCode key) const {
    Engine::Preferences::SetInt(GetSaveKey(keyName, index), static_cast<int32_t>(key));
    Engine::Preferences::Save();
    return key;
}

} // namespace Orvane
