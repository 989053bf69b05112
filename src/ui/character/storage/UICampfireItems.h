#pragma once

#include "ui/character/storage/UIStorageItems.h"

namespace Orvane {

/// The window of a camp fire: a storage that burns.
class UICampfireItems : public UIStorageItems {
public:
    Ref<TextWrapper> uiTextTurnOnElapsed;
    std::vector<Ref<SceneObject>> turnOnObjects;
    std::vector<Ref<SceneObject>> turnOffObjects;

    static void Describe(TypeBuilder<UICampfireItems>& type);

    void OnClickTurnOn();
    void OnClickTurnOff();

protected:
    void Update() override;
};

} // namespace Orvane
