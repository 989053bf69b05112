#pragma once

#include "ui/character/items/UICharacterItem.h"

namespace Orvane {

/// Shows exactly those action buttons that make sense for the item view on its object.
class ButtonsActivatorForUICharacterItem : public Component {
public:
    Ref<Button> buttonEquip;
    Ref<Button> buttonUnEquip;
    Ref<Button> buttonUse;
    Ref<Button> buttonRefine;
    Ref<Button> buttonDismantle;
    Ref<Button> buttonRepair;
    Ref<Button> buttonSocketEnhance;
    Ref<Button> buttonSell;
    Ref<Button> buttonOffer;
    Ref<Button> buttonMoveToStorage;
    Ref<Button> buttonMoveFromStorage;
    Ref<Button> buttonPickUpFromContainer;
    Ref<Button> buttonDrop;

    static void Describe(TypeBuilder<ButtonsActivatorForUICharacterItem>& type);

protected:
    void OnStart() override;

private:
    void ListenToSources();
    void ListenToDialogs();
    void ShowOnly(std::initializer_list<Button*> buttons);
    bool PassesDismantleFilter() const;

    Ref<UICharacterItem> _ui;
};

/// Swaps two groups of objects by whether the item view on its object shows something that is worn.
class EquipPlaceHolderActivatorForUICharacterItem : public Component {
public:
    std::vector<Ref<SceneObject>> activateWhileEquippedObjects;
    std::vector<Ref<SceneObject>> activateWhileUnEquippedObjects;

    static void Describe(TypeBuilder<EquipPlaceHolderActivatorForUICharacterItem>& type);

protected:
    void OnStart() override;

private:
    void Apply(bool isEquipped) const;
};

/// Only a mark, for add-ons that look for the title of an item view.
class UICharacterItemTitleSetter : public Component {};

} // namespace Orvane
