#pragma once

#include <map>

#include "core/Vocabulary.h"
#include "engine/input/KeyCode.h"

namespace Orvane {

/// The keys that the player may rebind, kept in the preferences. They press a named button as well as the fixed ones of
/// "input/bindings" do. The first manager serves the whole run; a second destroys itself.
class InputSettingManager : public Component {
public:
    /// One default key of a name. A name may have several.
    struct InputSetting {
        std::string keyName;
        Engine::KeyCode keyCode = Engine::KeyCode::None;

        static void Describe(TypeBuilder<InputSetting>& type);
    };
    using Bindings = std::map<std::string, std::vector<Engine::KeyCode>, std::less<>>;

    std::vector<InputSetting> settings;
    std::string settingsSaveKeyPrefix = "SETTING_KEY_BIND";

    static void Describe(TypeBuilder<InputSettingManager>& type);
    static InputSettingManager* Singleton() { return _singleton; }

    /// The bindings in force.
    const Bindings& Settings() const { return _bindings; }
    /// Takes the defaults, and over them what the player has saved.
    void Setup();
    /// Takes the defaults, and saves them.
    void ResetSettings();

    /// None for a place that does not exist.
    Engine::KeyCode GetKeySetting(std::string_view keyName, int index) const;
    /// A place that does not exist is ignored.
    void SetKeySetting(std::string_view keyName, int index, Engine::KeyCode key);

    std::string GetSaveKey(std::string_view keyName, int index) const;
    Engine::KeyCode LoadKeyBinding(std::string_view keyName, int index, Engine::KeyCode defaultKey) const;
    Engine::KeyCode SaveKeyBinding(std::string_view keyName, int index, Engine::KeyCode key) const;

protected:
    void OnCreate() override;

private:
    /// `choose` is one of the two functions above.
    void Rebuild(decltype(&InputSettingManager::LoadKeyBinding) choose);

    static inline Ref<InputSettingManager> _singleton;

    Bindings _bindings;
};

} // namespace Orvane
