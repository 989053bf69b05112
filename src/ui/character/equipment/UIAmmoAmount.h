/*
 * Holds one set of widgets per hand and the subscription that refreshes them. The two sets mirror
 * each other, and UpdateData packs each into an AmmoDisplay by position, so a widget added to one
 * hand needs its twin in the other.
 */
#pragma once

#include "ui/character/ItemChanges.h"
#include "ui/character/items/AmmoDisplay.h"
#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// The ammunition of the weapons that the playing character has drawn.
class UIAmmoAmount : public UIBase {
public:
    /// Active while that hand's weapon uses ammunition.
    Ref<SceneObject> uiRightHandAmmoRoot;
    Ref<TextWrapper> uiTextRightHandCurrentAmmo;
    Ref<TextWrapper> uiTextRightHandReserveAmmo;
    Ref<TextWrapper> uiTextRightHandSumAmmo;
    std::vector<Ref<SceneObject>> rightHandRequireAmmoSymbols;
    std::vector<Ref<SceneObject>> rightHandNoRequireAmmoSymbols;
    UIGageValue gageRightHandAmmo;

    Ref<SceneObject> uiLeftHandAmmoRoot;
    Ref<TextWrapper> uiTextLeftHandCurrentAmmo;
    Ref<TextWrapper> uiTextLeftHandReserveAmmo;
    Ref<TextWrapper> uiTextLeftHandSumAmmo;
    std::vector<Ref<SceneObject>> leftHandRequireAmmoSymbols;
    std::vector<Ref<SceneObject>> leftHandNoRequireAmmoSymbols;
    UIGageValue gageLeftHandAmmo;

    static void Describe(TypeBuilder<UIAmmoAmount>& type);

    // Reads the playing character afresh on each call, so nothing about the weapons is stored
    // here.
    void UpdateData();
    void UpdateOwningCharacterData();

protected:
    void OnEnable() override;
    // Ends what OnEnable began to follow, so a disabled panel is not redrawn by item changes.
    void OnDisable() override { _changes.Stop(); }
    /// Draws one hand.
    virtual void UpdateUI(SceneObject* root, const AmmoDisplay& display, const CharacterItemPtr& characterItem);

private:
    ItemChanges _changes;
};

} // namespace Orvane
