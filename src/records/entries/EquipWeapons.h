#pragma once

#include "records/entries/CharacterItem.h"

namespace Orvane {

class EquipWeapons;
using EquipWeaponsPtr = std::shared_ptr<EquipWeapons>;

/// One weapon set: what the two hands hold.
class EquipWeapons : public EntryRecord<EquipWeapons>, public Engine::WireRecord<EquipWeapons> {
public:
    CharacterItemPtr rightHand = std::make_shared<CharacterItem>();
    CharacterItemPtr leftHand = std::make_shared<CharacterItem>();

    CharacterItemPtr& Hand(bool isLeftHand) { return isLeftHand ? leftHand : rightHand; }
    const CharacterItemPtr& Hand(bool isLeftHand) const { return isLeftHand ? leftHand : rightHand; }

    /// Gives a null hand a blank entry.
    void Validate();
    EquipWeaponsPtr Clone(bool generateNewId = false) const;

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("rightHand", rightHand);
        json.Field("leftHand", leftHand);
    }

    void Transfer(auto& wire) {
        wire.Record(rightHand);
        wire.Record(leftHand);
    }
};

/// Each of these accepts a null set, and treats it as one with empty hands.
inline namespace CharacterRelatesDataExtensions {

bool NotEmptyRightHandSlot(const EquipWeaponsPtr& weapons);
bool NotEmptyLeftHandSlot(const EquipWeaponsPtr& weapons);
bool IsEmptyRightHandSlot(const EquipWeaponsPtr& weapons);
bool IsEmptyLeftHandSlot(const EquipWeaponsPtr& weapons);

BaseItem* GetRightHandItem(const EquipWeaponsPtr& weapons);
IEquipmentItem* GetRightHandEquipmentItem(const EquipWeaponsPtr& weapons);
IWeaponItem* GetRightHandWeaponItem(const EquipWeaponsPtr& weapons);
BaseItem* GetLeftHandItem(const EquipWeaponsPtr& weapons);
IEquipmentItem* GetLeftHandEquipmentItem(const EquipWeaponsPtr& weapons);
IWeaponItem* GetLeftHandWeaponItem(const EquipWeaponsPtr& weapons);
IShieldItem* GetLeftHandShieldItem(const EquipWeaponsPtr& weapons);

/// Whether either hand holds another entry. A null set differs in both hands from any other.
bool IsDiffer(const EquipWeaponsPtr& a, const EquipWeaponsPtr& b, bool& rightIsDiffer, bool& leftIsDiffer);

} // namespace CharacterRelatesDataExtensions
} // namespace Orvane
