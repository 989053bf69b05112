/*
 * Fills one view with the drawn weapon set and a row of views with the sets that can be switched
 * to. OnEnable draws once and then follows item changes, each of which runs the same path through
 * UpdateOwningCharacterData and UpdateData. A click travels the other way, from a UIWeaponSet to
 * its parent's ChangeWeaponSet, which just sends a request, so the views move once the character's
 * record has changed.
 */
#include "ui/character/equipment/UIWeaponSets.h"

#include "gamedata/GameInstance.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/IClientInventoryHandlers.h"

namespace Orvane {

void UIWeaponSet::Describe(TypeBuilder<UIWeaponSet>& type) {
    type.Base<UIBase>();
    type.Field("uiRightHandItem", &UIWeaponSet::uiRightHandItem);
    type.Field("uiLeftHandItem", &UIWeaponSet::uiLeftHandItem);
    type.Operation("OnClickChangeWeaponSet", &UIWeaponSet::OnClickChangeWeaponSet);
}

void UIWeaponSet::SetData(UIWeaponSets& uiWeaponSets, uint8_t set, EquipWeaponsPtr equipWeapons) {
    _uiWeaponSets = &uiWeaponSets;
    _set = set;
    _equipWeapons = std::move(equipWeapons);
    // Without a record the hand views keep what they showed. UpdateData does not come here with
    // null, since setAt replaces a missing set by an empty one.
    if (!_equipWeapons)
        return;
    if (uiRightHandItem)
        uiRightHandItem->SetData(UICharacterItemData(_equipWeapons->rightHand, InventoryType::EquipWeaponRight));
    if (uiLeftHandItem)
        uiLeftHandItem->SetData(UICharacterItemData(_equipWeapons->leftHand, InventoryType::EquipWeaponLeft));
}

void UIWeaponSet::OnClickChangeWeaponSet() {
    if (_uiWeaponSets)
        _uiWeaponSets->ChangeWeaponSet(_set);
}

void UIWeaponSets::Describe(TypeBuilder<UIWeaponSets>& type) {
    type.Base<UIBase>();
    type.Field("currentWeaponSet", &UIWeaponSets::currentWeaponSet);
    type.Field("otherWeaponSets", &UIWeaponSets::otherWeaponSets);
}

void UIWeaponSets::UpdateData(const IPlayerCharacterData& playerCharacter) {
    const uint8_t active = playerCharacter.EquipWeaponSet();
    const auto& sets = playerCharacter.SelectableWeaponSets();
    // The number of sets in the record may be smaller than the configured maximum, so a set that
    // is missing or null is shown as a fresh, validated EquipWeapons.
    const auto setAt = [&](int index) {
        if (index < sets.Count() && sets[index])
            return sets[index];
        auto empty = std::make_shared<EquipWeapons>();
        empty->Validate();
        return empty;
    };
    if (currentWeaponSet)
        currentWeaponSet->SetData(*this, active, setAt(active));
    const GameInstance* game = GameInstance::Singleton();
    const int maxSets = game ? game->maxEquipWeaponSet : 2;
    size_t entry = 0;
    // set counts weapon sets and entry counts views, and they part at the active set, which takes
    // no view. With three sets and set 1 active, set 0 goes to view 0 and set 2 to view 1. A null
    // view still uses up its place.
    for (int set = 0; set < maxSets && entry < otherWeaponSets.size(); ++set) {
        if (set == active)
            continue;
        if (UIWeaponSet* ui = otherWeaponSets[entry])
            ui->SetData(*this, static_cast<uint8_t>(set), setAt(set));
        ++entry;
    }
}

void UIWeaponSets::UpdateOwningCharacterData() {
    if (const IPlayerCharacterData* playing = GameSession::PlayingCharacter())
        UpdateData(*playing);
}

void UIWeaponSets::ChangeWeaponSet(uint8_t index) {
    if (GameSession::ClientInventoryHandlers) {
        GameSession::ClientInventoryHandlers->RequestSwitchEquipWeaponSet(
            {.equipWeaponSet = index}, ClientInventoryActions::ResponseSwitchEquipWeaponSet);
    }
}

void UIWeaponSets::OnEnable() {
    UpdateOwningCharacterData();
    _changes.Follow(this, &UIWeaponSets::UpdateOwningCharacterData);
}

} // namespace Orvane
