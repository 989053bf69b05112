#pragma once

#include "engine/base/Enum.h"
#include "engine/net/wire/WireRecord.h"
#include "records/entries/CachedDefinition.h"
#include "records/entries/CalculatedItemBuff.h"
#include "records/entries/EntryList.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane {

class BaseItem;
class IAmmoItem;
class IArmorItem;
class IBuildingItem;
class ICharacterData;
class IDefendEquipmentItem;
class IMountItem;
class IPetItem;
class IPotionItem;
class IShieldItem;
class ISkillItem;
class ISocketEnhancerItem;
class IUsableItem;
class IWeaponItem;

class CharacterItem;
using CharacterItemPtr = std::shared_ptr<CharacterItem>;

/// The first byte of an item on the wire: which groups of fields follow.
enum class CharacterItemSyncState : uint8_t { None = 0, IsEquipment = 2, IsWeapon = 4, IsPet = 8, IsEmpty = 16 };
ORVANE_FLAGS(CharacterItemSyncState)

inline namespace CharacterItemSyncStateExtensions {

constexpr bool Has(CharacterItemSyncState state, CharacterItemSyncState flag) {
    return Engine::HasFlag(state, flag);
}

} // namespace CharacterItemSyncStateExtensions

/// One stack of items, or one empty slot, in a bag, a storage, a hand or among the worn pieces.
class CharacterItem : public EntryRecord<CharacterItem> {
public:
    /// The wire form counts the sockets in one byte, and leaves out any beyond these.
    static constexpr size_t MAX_SOCKETS = 255;

    std::string id;
    int32_t dataId = 0;
    int32_t level = 0;
    int32_t amount = 0;
    /// Worn armour: which of its position's slots. A weapon: the set that it was equipped into.
    uint8_t equipSlotIndex = 0;
    float durability = 0;
    /// A pet's experience.
    int32_t exp = 0;
    float lockRemainsDuration = 0;
    /// In Unix seconds; 0 or less never expires.
    int64_t expireTime = 0;
    /// Decides the random bonus of equipment.
    int32_t randomSeed = 0;
    /// The rounds in a weapon's magazine.
    int32_t ammo = 0;
    /// The data id of the enhancer in each socket, 0 for none.
    std::vector<int32_t> sockets;

    /// A new entry with a new id. Equipment starts whole and locked, and draws a seed unless it is given one.
    static CharacterItemPtr Create(int32_t dataId, int32_t level = 1, int32_t amount = 1,
                                   std::optional<int32_t> randomSeed = {});
    static CharacterItemPtr Create(const BaseItem& item, int32_t level = 1, int32_t amount = 1,
                                   std::optional<int32_t> randomSeed = {});
    /// An entry that only holds a position in a bag with slots.
    static CharacterItemPtr CreateEmptySlot();
    CharacterItemPtr Clone(bool generateNewId = false) const;

    // The definition. Each is null when the item is not registered, or is of another kind.
    BaseItem* GetItem() const;
    IUsableItem* GetUsableItem() const;
    IEquipmentItem* GetEquipmentItem() const;
    IDefendEquipmentItem* GetDefendItem() const;
    IArmorItem* GetArmorItem() const;
    IWeaponItem* GetWeaponItem() const;
    IShieldItem* GetShieldItem() const;
    IPotionItem* GetPotionItem() const;
    IAmmoItem* GetAmmoItem() const;
    IBuildingItem* GetBuildingItem() const;
    IPetItem* GetPetItem() const;
    ISocketEnhancerItem* GetSocketEnhancerItem() const;
    IMountItem* GetMountItem() const;
    ISkillItem* GetSkillItem() const;
    /// Its bonuses at its level and seed, without the sockets. Empty for anything but equipment.
    const CalculatedItemBuff& GetBuff() const;

    /// At least 1, or 0 when the item is not registered.
    int32_t GetMaxStack() const;
    bool IsFull() const { return amount == GetMaxStack(); }
    float GetMaxDurability() const;
    bool IsBroken() const { return GetMaxDurability() > 0 && durability <= 0; }

    bool IsLocked() const { return lockRemainsDuration > 0; }
    void Lock(float duration) { lockRemainsDuration = duration; }
    void Update(float deltaTime) { lockRemainsDuration -= deltaTime; }
    /// Whether it has expired at this Unix time.
    bool ShouldRemove(int64_t currentTime) const { return expireTime > 0 && expireTime < currentTime; }

    bool IsAmmoEmpty() const;
    /// True as well for anything without a magazine.
    bool IsAmmoFull() const;
    bool HasAmmoToReload(const ICharacterData& character) const;

    /// The share of its own armour or damage that wear has left.
    float GetEquipmentStatsRate() const;
    /// For a pet; otherwise, and at the last level, 0.
    int32_t GetNextLevelExp() const;
    std::pair<DamageElement*, float> GetArmorAmount() const;
    /// With the effectiveness that the character's attributes give.
    std::pair<DamageElement*, MinMaxFloat> GetDamageAmount(const ICharacterData& characterData) const;
    std::pair<DamageElement*, MinMaxFloat> GetPureDamageAmount() const;
    float GetWeaponDamageBattlePoints() const;

    // What the enhancers in its sockets add together.
    CharacterStats GetSocketsIncreaseStats() const;
    CharacterStats GetSocketsIncreaseStatsRate() const;
    AttributeAmounts GetSocketsIncreaseAttributes() const;
    AttributeAmounts GetSocketsIncreaseAttributesRate() const;
    ElementAmounts GetSocketsIncreaseResistances() const;
    ElementAmounts GetSocketsIncreaseArmors() const;
    DamageAmounts GetSocketsIncreaseDamages() const;
    SkillLevels GetSocketsIncreaseSkills() const;

    /// Replaces the sockets by those of a text. Throws WireError at a piece that is not a number.
    const std::vector<int32_t>& ReadSockets(std::string_view text, char separator = ';');
    /// Each socket, followed by the separator.
    std::string WriteSockets(char separator = ';') const;

    /// Its keys in the JSON of web APIs. "Sockets" is the same list again, as read-only.
    void JsonMembers(auto& json) {
        json.Field("id", id);
        json.Field("dataId", dataId);
        json.Field("level", level);
        json.Field("amount", amount);
        json.Field("equipSlotIndex", equipSlotIndex);
        json.Field("durability", durability);
        json.Field("exp", exp);
        json.Field("lockRemainsDuration", lockRemainsDuration);
        json.Field("expireTime", expireTime);
        json.Field("randomSeed", randomSeed);
        json.Field("ammo", ammo);
        json.Field("sockets", sockets);
        json.Held("Sockets", sockets);
    }

    void Serialize(Engine::WireWriter& writer) const;
    /// Never consults the definitions. Fields that the form does not carry keep their values.
    void Deserialize(Engine::WireReader& reader);

private:
    void TransferFields(auto& wire, CharacterItemSyncState state);

    CachedDefinition<BaseItem> _item;
    mutable CalculatedItemBuff _buff;
};

/// A bag, a storage or the worn pieces.
using ItemList = EntryList<CharacterItem>;

inline namespace CharacterRelatesDataExtensions {

/// Whether the entry is at least one unit of a registered item. Every rule asks this before it touches a slot.
bool NotEmptySlot(const CharacterItem& item);
bool NotEmptySlot(const CharacterItemPtr& item);

inline bool IsEmptySlot(const CharacterItem& item) {
    return !NotEmptySlot(item);
}

inline bool IsEmptySlot(const CharacterItemPtr& item) {
    return !NotEmptySlot(item);
}

/// Compares the ids, not the contents.
bool IsDiffer(const CharacterItemPtr& a, const CharacterItemPtr& b);

bool IsEmpty(const CharacterStats& stats);

} // namespace CharacterRelatesDataExtensions
} // namespace Orvane
