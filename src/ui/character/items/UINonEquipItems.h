#pragma once

#include "ui/character/items/UICharacterItems.h"

namespace Orvane {

/// The bag of the playing character, which it follows while it is active.
class UINonEquipItems : public UICharacterItems {
public:
    using UICharacterItems::UpdateData;
    void UpdateData(ICharacterData* character);
    void UpdateOwningCharacterData();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<BasePlayerCharacterEntity> _watchedCharacter;
};

} // namespace Orvane
