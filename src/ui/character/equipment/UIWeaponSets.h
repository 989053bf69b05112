/*
 * Declares a view for one weapon set and the parent view that fills several of them. The parent
 * passes itself to SetData, which gives the child the way back for a click.
 */
#pragma once

#include "ui/character/ItemChanges.h"
#include "ui/character/items/UICharacterItem.h"

namespace Orvane {

class UIWeaponSets;

/// The two hands of one weapon set.
class UIWeaponSet : public UIBase {
public:
    Ref<UICharacterItem> uiRightHandItem;
    Ref<UICharacterItem> uiLeftHandItem;

    static void Describe(TypeBuilder<UIWeaponSet>& type);

    UIWeaponSets* GetUIWeaponSets() const { return _uiWeaponSets; }
    uint8_t Set() const { return _set; }
    const EquipWeaponsPtr& GetEquipWeapons() const { return _equipWeapons; }
    void SetData(UIWeaponSets& uiWeaponSets, uint8_t set, EquipWeaponsPtr equipWeapons);
    void OnClickChangeWeaponSet();

private:
    // Null until the first SetData, so a click that comes earlier does nothing.
    Ref<UIWeaponSets> _uiWeaponSets;
    uint8_t _set = 0;
    EquipWeaponsPtr _equipWeapons;
};

/// The playing character's drawn weapon set, and the others that it can switch to.
class UIWeaponSets : public UIBase {
public:
    Ref<UIWeaponSet> currentWeaponSet;
    std::vector<Ref<UIWeaponSet>> otherWeaponSets;

    static void Describe(TypeBuilder<UIWeaponSets>& type);

    void UpdateData(const IPlayerCharacterData& playerCharacter);
    void UpdateOwningCharacterData();
    void ChangeWeaponSet(uint8_t index);

protected:
    void OnEnable() override;
    // Ends what OnEnable began with Follow, so a disabled view is not redrawn by item changes.
    void OnDisable() override { _changes.Stop(); }

private:
    ItemChanges _changes;
};

} // namespace Orvane
