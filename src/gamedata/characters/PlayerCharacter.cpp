/*
 * Works out where a new character begins, and keeps its start equipment to what can be worn
 * together. The class's own start fields are wrapped as a `StartMapByCondition`, so one set of
 * fallback rules serves both them and the points by faction. Those rules read the shared map
 * registry of `GameInstance`, so their result can change as maps are registered. Validation edits
 * the equipment fields in place and returns whether it removed something.
 */
#include "gamedata/characters/PlayerCharacter.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

namespace {

// A weapon without a weapon type fails as well. `IsWeapon` must come first, because the cast is
// meant only for items that pass it.
bool IsTypedWeapon(const BaseItem* item) {
    return IsWeapon(item) && ItemAs<IWeaponItem>(item)->GetWeaponType();
}

} // namespace

void StartMapByCondition::Describe(TypeBuilder<StartMapByCondition>& type) {
    type.Field("forFaction", &StartMapByCondition::forFaction);
    type.Field("startMap", &StartMapByCondition::startMap);
    type.Field("useOverrideStartPosition", &StartMapByCondition::useOverrideStartPosition);
    type.Field("overrideStartPosition", &StartMapByCondition::overrideStartPosition);
    type.Field("useOverrideStartRotation", &StartMapByCondition::useOverrideStartRotation);
    type.Field("overrideStartRotation", &StartMapByCondition::overrideStartRotation);
}

BaseMapInfo* StartMapByCondition::StartMap() const {
    // The condition groups as `(startMap || empty)`, so with no map set and none registered the
    // result is null. The emptiness test also keeps `front()` away from an empty registry.
    return startMap || GameInstance::MapInfos.empty() ? startMap : GameInstance::MapInfos.front().second;
}

Vector3 StartMapByCondition::StartPosition() const {
    if (useOverrideStartPosition)
        return overrideStartPosition;
    // Without a map this is the zero vector. Position and rotation are overridden separately, so
    // an entry may replace one and take the other from its map.
    return StartMap() ? StartMap()->StartPosition() : Vector3();
}

Vector3 StartMapByCondition::StartRotation() const {
    if (useOverrideStartRotation)
        return overrideStartRotation;
    return StartMap() ? StartMap()->StartRotation() : Vector3();
}

void PlayerCharacter::Describe(TypeBuilder<PlayerCharacter>& type) {
    type.Base<BaseCharacter>();
    type.Field("skillLevels", &PlayerCharacter::skillLevels);
    type.Field("rightHandEquipItem", &PlayerCharacter::rightHandEquipItem);
    type.Field("leftHandEquipItem", &PlayerCharacter::leftHandEquipItem);
    type.Field("armorItems", &PlayerCharacter::armorItems);
    type.Field("startItems", &PlayerCharacter::startItems);
    type.Field("startMap", &PlayerCharacter::startMap);
    type.Field("useOverrideStartPosition", &PlayerCharacter::useOverrideStartPosition);
    type.Field("overrideStartPosition", &PlayerCharacter::overrideStartPosition);
    type.Field("useOverrideStartRotation", &PlayerCharacter::useOverrideStartRotation);
    type.Field("overrideStartRotation", &PlayerCharacter::overrideStartRotation);
    type.Field("startPointsByCondition", &PlayerCharacter::startPointsByCondition);
}

StartMapByCondition PlayerCharacter::OwnStart() const {
    // The values follow the order in which `StartMapByCondition` declares its fields. Swapping the
    // two flags or the two vectors would still compile.
    return {nullptr,
            startMap,
            useOverrideStartPosition,
            overrideStartPosition,
            useOverrideStartRotation,
            overrideStartRotation};
}

StartPoint PlayerCharacter::GetStartMapAndTransform(const IPlayerCharacterData& character) const {
    const StartMapByCondition* picked = PickPointForFaction(startPointsByCondition, character.FactionId());
    // A picked entry replaces the class's own start as a whole. If its `startMap` is null, the
    // first registered map is used, even when the class names another one.
    const StartMapByCondition start = picked ? *picked : OwnStart();
    return {start.StartMap(), start.StartPosition(), start.StartRotation()};
}

const SkillLevels& PlayerCharacter::CacheSkillLevels() const {
    return _skillLevels.Get([&](SkillLevels& levels) { GameDataHelpers::CombineSkills(skillLevels, levels); });
}

bool PlayerCharacter::Validate() {
    // The hands are checked in a statement of their own, and the armour stands left of `||`, so
    // both checks run. With the operands swapped, a change in the hands would skip the armour.
    const bool handsChanged = ValidateHands();
    return ValidateArmors() || handsChanged;
}

bool PlayerCharacter::ValidateHands() {
    using enum WeaponItemEquipType;
    BaseItem*& right = rightHandEquipItem;
    BaseItem*& left = leftHandEquipItem;
    bool changed = false;
    const auto remove = [&](BaseItem*& hand, std::string_view reason) {
        Log::Write(Log::Level::Warning, "PlayerCharacter", reason);
        hand = nullptr;
        changed = true;
    };

    // Each hand is first checked alone, so that the rules below ask for the equip type of typed
    // weapons only.
    if (right && !IsTypedWeapon(right))
        remove(right, "Right hand equipment is not weapon.");
    if (left && !IsTypedWeapon(left) && !IsShield(left))
        remove(left, "Left hand equipment is not weapon or shield.");

    // At most one of these pair rules applies. A `DualWieldable` right with an `OffHandOnly` left
    // passes the first two and loses the right hand; a `MainHandOnly` right with any weapon in the
    // left loses the left.
    if (right && IsShield(left) && GetEquipType(right) == TwoHand)
        remove(left, "Cannot set left hand equipment because it's equipping `TwoHand` item.");
    else if (right && IsWeapon(left) && GetEquipType(right) != DualWieldable)
        remove(left, "Cannot set left hand equipment because it isn't equipping `DualWieldable` item.");
    else if (right && IsWeapon(left) && GetEquipType(left) == OffHandOnly)
        remove(right, "Cannot set right hand equipment because it's equipping `OffHandOnly` item.");

    // This also catches what the pair rules let through: with a `DualWieldable` right and a
    // `MainHandOnly` left, none of them applies, and the left is removed here.
    if (IsWeapon(left) && (GetEquipType(left) == MainHandOnly || GetEquipType(left) == TwoHand))
        remove(left, "Left hand weapon cannot be `MainHandOnly` or `TwoHand` item.");
    if (right && GetEquipType(right) == OffHandOnly)
        remove(right, "Right hand weapon cannot be `OffHandOnly` item.");
    return changed;
}

bool PlayerCharacter::ValidateArmors() {
    bool changed = false;
    std::unordered_set<std::string> takenPositions;
    for (BaseItem*& item : armorItems) {
        // The first armour for a position keeps it, since `insert` reports false for a repeat.
        // Other items are refused before their position is read, so they take none. Entries are
        // nulled, not erased: two helmets for one position become the first helmet and a null.
        if (item && (!IsArmor(item) || !takenPositions.insert(GetEquipPosition(item)).second)) {
            item = nullptr;
            changed = true;
        }
    }
    return changed;
}

void PlayerCharacter::PrepareRelatesData() {
    BaseCharacter::PrepareRelatesData();
    GameInstance::AddItems(armorItems);
    GameInstance::AddItems({rightHandEquipItem, leftHandEquipItem});
}

} // namespace Orvane
