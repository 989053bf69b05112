/*
 * Makes item entries, resolves their definitions and carries them over the wire. The data id is
 * the root of it: GetItem looks it up, the typed getters narrow that result, and the figures for
 * armour, damage, ammo and pets start from a typed getter and fall back when it is null. Serialize
 * and Deserialize share TransferFields, so both sides handle the fields in one order, and the
 * leading state byte tells the reader which groups to expect.
 */
#include "records/entries/CharacterItem.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/GenericUtils.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {

CharacterItemPtr CharacterItem::Create(int32_t dataId, int32_t level, int32_t amount,
                                       std::optional<int32_t> randomSeed) {
    // An integer duration is widened to 64 bits by this constant before the product is taken.
    constexpr int64_t SECONDS_PER_HOUR = 3600;

    auto entry = std::make_shared<CharacterItem>();
    entry->id = GenericUtils::GetUniqueId();
    entry->dataId = dataId;
    // Levels below 1 are raised, so 0 and -3 both become 1. The amount is taken as given, which
    // CreateEmptySlot relies on.
    entry->level = std::max(level, 1);
    entry->amount = amount;
    // The lookup goes by dataId, so that field has to be set before this point.
    if (const IEquipmentItem* equipment = entry->GetEquipmentItem()) {
        entry->durability = equipment->MaxDurability();
        entry->lockRemainsDuration = equipment->LockDuration();
        // The test is whether a seed was passed, not its value, so a given seed of 0 is kept.
        entry->randomSeed = randomSeed ? *randomSeed : GenericUtils::RandomInt(INT32_MIN, INT32_MAX);
    }
    // The duration is in hours: 2 gives the present time plus 7200 seconds. Without a positive
    // duration expireTime stays 0.
    if (const BaseItem* item = entry->GetItem(); item && item->ExpireDuration() > 0)
        entry->expireTime = Time::UnixSeconds() + item->ExpireDuration() * SECONDS_PER_HOUR;
    return entry;
}

CharacterItemPtr CharacterItem::Create(const BaseItem& item, int32_t level, int32_t amount,
                                       std::optional<int32_t> randomSeed) {
    return Create(item.DataId(), level, amount, randomSeed);
}

// The amount of 0 is enough to make NotEmptySlot false, whatever the registry holds. The slot
// still gets an id of its own.
CharacterItemPtr CharacterItem::CreateEmptySlot() {
    return Create(0, 1, 0);
}

// Without a new id, IsDiffer takes the copy and the original for the same item.
CharacterItemPtr CharacterItem::Clone(bool generateNewId) const {
    auto copy = std::make_shared<CharacterItem>(*this);
    if (generateNewId)
        copy->id = GenericUtils::GetUniqueId();
    return copy;
}

// The typed getters below all narrow this result, and one item can answer to several of them, as a
// weapon that is also equipment does.
BaseItem* CharacterItem::GetItem() const {
    return _item.Get(GameInstance::Items, dataId);
}

IUsableItem* CharacterItem::GetUsableItem() const {
    return ItemAs<IUsableItem>(GetItem());
}

IEquipmentItem* CharacterItem::GetEquipmentItem() const {
    return ItemAs<IEquipmentItem>(GetItem());
}

IDefendEquipmentItem* CharacterItem::GetDefendItem() const {
    return ItemAs<IDefendEquipmentItem>(GetItem());
}

IArmorItem* CharacterItem::GetArmorItem() const {
    return ItemAs<IArmorItem>(GetItem());
}

IWeaponItem* CharacterItem::GetWeaponItem() const {
    return ItemAs<IWeaponItem>(GetItem());
}

IShieldItem* CharacterItem::GetShieldItem() const {
    return ItemAs<IShieldItem>(GetItem());
}

IPotionItem* CharacterItem::GetPotionItem() const {
    return ItemAs<IPotionItem>(GetItem());
}

IAmmoItem* CharacterItem::GetAmmoItem() const {
    return ItemAs<IAmmoItem>(GetItem());
}

IBuildingItem* CharacterItem::GetBuildingItem() const {
    return ItemAs<IBuildingItem>(GetItem());
}

IPetItem* CharacterItem::GetPetItem() const {
    return ItemAs<IPetItem>(GetItem());
}

ISocketEnhancerItem* CharacterItem::GetSocketEnhancerItem() const {
    return ItemAs<ISocketEnhancerItem>(GetItem());
}

IMountItem* CharacterItem::GetMountItem() const {
    return ItemAs<IMountItem>(GetItem());
}

ISkillItem* CharacterItem::GetSkillItem() const {
    return ItemAs<ISkillItem>(GetItem());
}

// The cached bonuses remember the definition, level and seed they were built from. Comparing those
// on each call catches direct changes to the public fields, with no need for the code that changes
// them to reset anything.
const CalculatedItemBuff& CharacterItem::GetBuff() const {
    const IEquipmentItem* equipment = GetEquipmentItem();
    if (_buff.GetItem() != equipment || _buff.GetLevel() != level || _buff.GetRandomSeed() != randomSeed)
        _buff.Build(equipment, level, randomSeed);
    return _buff;
}

int32_t CharacterItem::GetMaxStack() const {
    const BaseItem* item = GetItem();
    return item ? item->MaxStack() : 0;
}

float CharacterItem::GetMaxDurability() const {
    const IEquipmentItem* equipment = GetEquipmentItem();
    return equipment ? equipment->MaxDurability() : 0;
}

// A weapon with a capacity of 0 counts as full and not as empty; one with 12 of 30 rounds is
// neither.
bool CharacterItem::IsAmmoEmpty() const {
    const IWeaponItem* weapon = GetWeaponItem();
    return weapon && weapon->AmmoCapacity() > 0 && ammo == 0;
}

bool CharacterItem::IsAmmoFull() const {
    const IWeaponItem* weapon = GetWeaponItem();
    // Comparing with >= keeps a magazine that holds more than the capacity full.
    return !weapon || weapon->AmmoCapacity() < 1 || ammo >= weapon->AmmoCapacity();
}

// One matching round on the character is enough. What is already in the magazine plays no part, so
// IsAmmoFull has to be asked separately.
bool CharacterItem::HasAmmoToReload(const ICharacterData& character) const {
    const IWeaponItem* weapon = GetWeaponItem();
    const WeaponType* type = weapon ? weapon->GetWeaponType() : nullptr;
    return type && CountAmmos(character, type->requireAmmoType) > 0;
}

// The gameplay rule decides how wear counts, so the game instance and its rule must exist before
// any armour or damage is asked for.
float CharacterItem::GetEquipmentStatsRate() const {
    return GameInstance::Singleton()->GameplayRule()->GetEquipmentStatsRate(*this);
}

int32_t CharacterItem::GetNextLevelExp() const {
    return GetPetItem() ? CharacterDataExtensions::GetNextLevelExp(level) : 0;
}

// For anything but defensive equipment the result is a null element with an amount of 0.
std::pair<DamageElement*, float> CharacterItem::GetArmorAmount() const {
    if (!GetDefendItem())
        return {};
    return ItemExtensions::GetArmorAmount(GetItem(), level, GetEquipmentStatsRate());
}

ElementDamage CharacterItem::GetDamageAmount(const ICharacterData& characterData) const {
    if (!GetWeaponItem())
        return {};
    return ItemExtensions::GetDamageAmount(GetItem(), level, GetEquipmentStatsRate(), &characterData);
}

// Wear still counts, but a fixed 1 stands where GetDamageAmount passes the character, so the
// result is the same for every wielder.
ElementDamage CharacterItem::GetPureDamageAmount() const {
    if (!GetWeaponItem())
        return {};
    return ItemExtensions::GetDamageAmount(GetItem(), level, GetEquipmentStatsRate(), 1.0f);
}

float CharacterItem::GetWeaponDamageBattlePoints() const {
    if (!GetWeaponItem())
        return 0;
    const auto [element, damage] = GetPureDamageAmount();
    // The average damage times the element's score: 10 to 20 damage at a score of 2 gives (10 +
    // 20) * 2 * 0.5 = 30.
    return (damage.min + damage.max) * GameDataHelpers::ElementOrDefault(element)->damageBattlePointScore * 0.5f;
}

// Runs for both directions, so a field added or moved here changes both sides at once. The state
// must be the one that was sent, since it decides which fields are present.
void CharacterItem::TransferFields(auto& wire, CharacterItemSyncState state) {
    wire.Values(expireTime, dataId, level, amount, equipSlotIndex, lockRemainsDuration);
    if (Has(state, CharacterItemSyncState::IsEquipment)) {
        // With 300 sockets, 255 is sent. When reading, this first value is replaced by the count
        // that arrives.
        auto socketCount = static_cast<uint8_t>(std::min(sockets.size(), MAX_SOCKETS));
        wire.Values(durability, exp, socketCount);
        // The reader needs room for all the sockets before the span below is taken; the writer's
        // list must stay untouched.
        if constexpr (Engine::IS_READING<decltype(wire)>)
            sockets.assign(socketCount, 0);
        for (int32_t& socket : std::span(sockets).first(socketCount))
            wire.Packed(socket);
        wire.Packed(randomSeed);
    }
    if (Has(state, CharacterItemSyncState::IsWeapon))
        wire.Packed(ammo);
    if (Has(state, CharacterItemSyncState::IsPet))
        wire.Packed(exp);
}

void CharacterItem::Serialize(Engine::WireWriter& writer) const {
    using enum CharacterItemSyncState;
    // A slot with no units or with an unregistered item travels as the marker and its id alone.
    if (IsEmptySlot(*this)) {
        writer.Values(IsEmpty, id);
        return;
    }
    // The flags add up: a weapon that is also equipment gives 2 | 4 = 6, and both groups follow.
    const CharacterItemSyncState state =
        (GetEquipmentItem() ? IsEquipment : None) | (GetWeaponItem() ? IsWeapon : None) | (GetPetItem() ? IsPet : None);
    writer.Values(state, id);
    // The cast is needed because TransferFields also serves reading and so cannot be const.
    const_cast<CharacterItem*>(this)->TransferFields(writer, state);
}

void CharacterItem::Deserialize(Engine::WireReader& reader) {
    const auto state = reader.Read<CharacterItemSyncState>();
    // The reset comes before the id is read, as it would wipe the id otherwise.
    if (state == CharacterItemSyncState::IsEmpty)
        *this = CharacterItem();
    reader.String(id);
    if (state != CharacterItemSyncState::IsEmpty)
        TransferFields(reader, state);
}

inline namespace CharacterRelatesDataExtensions {

// A negative amount counts as empty too, and the lookup is skipped unless the amount is positive.
bool NotEmptySlot(const CharacterItem& item) {
    return item.amount > 0 && item.GetItem();
}

bool NotEmptySlot(const CharacterItemPtr& item) {
    return item && NotEmptySlot(*item);
}

// With a null on either side the pointers are compared: two nulls do not differ, a null and an
// item do.
bool IsDiffer(const CharacterItemPtr& a, const CharacterItemPtr& b) {
    return a && b ? a->id != b->id : a != b;
}

bool IsEmpty(const CharacterStats& stats) {
    return stats == CharacterStats::Empty;
}

} // namespace CharacterRelatesDataExtensions
} // namespace Orvane
