/*
 * Shows the ammunition of both hands and keeps it current while the panel is enabled. OnEnable
 * draws once and then follows item changes, each of which leads through UpdateOwningCharacterData
 * to UpdateData. That method reads the drawn weapons and calls UpdateUI once per hand, where an
 * AmmoDisplay does the drawing and its result switches the root of that hand.
 */
#include "ui/character/equipment/UIAmmoAmount.h"

#include "records/entries/EquipWeapons.h"

namespace Orvane {

void UIAmmoAmount::Describe(TypeBuilder<UIAmmoAmount>& type) {
    type.Base<UIBase>();
    type.Field("uiRightHandAmmoRoot", &UIAmmoAmount::uiRightHandAmmoRoot);
    type.Field("uiTextRightHandCurrentAmmo", &UIAmmoAmount::uiTextRightHandCurrentAmmo);
    type.Field("uiTextRightHandReserveAmmo", &UIAmmoAmount::uiTextRightHandReserveAmmo);
    type.Field("uiTextRightHandSumAmmo", &UIAmmoAmount::uiTextRightHandSumAmmo);
    type.Field("rightHandRequireAmmoSymbols", &UIAmmoAmount::rightHandRequireAmmoSymbols);
    type.Field("rightHandNoRequireAmmoSymbols", &UIAmmoAmount::rightHandNoRequireAmmoSymbols);
    type.Field("gageRightHandAmmo", &UIAmmoAmount::gageRightHandAmmo);
    type.Field("uiLeftHandAmmoRoot", &UIAmmoAmount::uiLeftHandAmmoRoot);
    type.Field("uiTextLeftHandCurrentAmmo", &UIAmmoAmount::uiTextLeftHandCurrentAmmo);
    type.Field("uiTextLeftHandReserveAmmo", &UIAmmoAmount::uiTextLeftHandReserveAmmo);
    type.Field("uiTextLeftHandSumAmmo", &UIAmmoAmount::uiTextLeftHandSumAmmo);
    type.Field("leftHandRequireAmmoSymbols", &UIAmmoAmount::leftHandRequireAmmoSymbols);
    type.Field("leftHandNoRequireAmmoSymbols", &UIAmmoAmount::leftHandNoRequireAmmoSymbols);
    type.Field("gageLeftHandAmmo", &UIAmmoAmount::gageLeftHandAmmo);
}

void UIAmmoAmount::OnEnable() {
    UIBase::OnEnable();
    // Drawn at once, because following reports later changes and the ammunition may have changed
    // while the panel was disabled.
    UpdateOwningCharacterData();
    _changes.Follow(this, &UIAmmoAmount::UpdateOwningCharacterData);
}

void UIAmmoAmount::UpdateOwningCharacterData() {
    // Without a playing character the last display stays as it is. A direct call to UpdateData
    // would instead draw both hands as empty.
    if (GameSession::PlayingCharacterEntity())
        UpdateData();
}

void UIAmmoAmount::UpdateData() {
    const BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    // A missing character and missing weapons both end as a null item for each hand, so UpdateUI
    // still runs twice and no old amount is left standing.
    const EquipWeaponsPtr weapons = entity ? entity->GetEquipWeapons() : nullptr;
    UpdateUI(uiRightHandAmmoRoot,
             {uiTextRightHandCurrentAmmo, uiTextRightHandReserveAmmo, uiTextRightHandSumAmmo,
              rightHandRequireAmmoSymbols, rightHandNoRequireAmmoSymbols, gageRightHandAmmo},
             weapons ? weapons->rightHand : nullptr);
    UpdateUI(uiLeftHandAmmoRoot,
             {uiTextLeftHandCurrentAmmo, uiTextLeftHandReserveAmmo, uiTextLeftHandSumAmmo, leftHandRequireAmmoSymbols,
              leftHandNoRequireAmmoSymbols, gageLeftHandAmmo},
             weapons ? weapons->leftHand : nullptr);
}

void UIAmmoAmount::UpdateUI(SceneObject* root, const AmmoDisplay& display, const CharacterItemPtr& characterItem) {
    SetActive(root, display.Show(characterItem));
}

} // namespace Orvane
