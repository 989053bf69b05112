#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Toggles and objects that follow the playing character's weapon set. Turning a toggle on switches to its set.
class UIEquipWeaponsManager : public Component {
public:
    /// What belongs to one set.
    struct ActivatingGameObjects {
        uint8_t equipWeaponSet = 0;
        Ref<Toggle> toggle;
        std::vector<Ref<SceneObject>> gameObjects;

        static void Describe(TypeBuilder<ActivatingGameObjects>& type);
    };

    std::vector<ActivatingGameObjects> activatingGameObjects;

    static void Describe(TypeBuilder<UIEquipWeaponsManager>& type);

    /// Nothing is sent for the set that is already drawn.
    void OnClickSwitchEquipWeaponSet(uint8_t equipWeaponSet);

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    std::optional<uint8_t> _dirtyEquipWeaponSet;
    bool _updatingActivatingGameObjects = false;
};

} // namespace Orvane
