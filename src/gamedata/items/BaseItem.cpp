/*
 * Gives items their shared behaviour: field registration, titles, stack rules, dismantling,
 * refining and repair. Much of it hangs on the optional `itemRefine`, which supplies the rarity
 * colour, the level limit, the rules of each refine level and the repair prices, so it is checked
 * for null before each use. Loading rejects a stack size below 1, while Validate forces kinds that
 * cannot stack down to 1. CanRefine and CanRepair first test the item's own data, then leave the
 * character's side to the chosen level or price.
 */
#include "gamedata/items/BaseItem.h"

#include "core/localization/LanguageManager.h"
#include "gamedata/GameInstance.h"
#include "gamedata/Refusal.h"
#include "gamedata/equipment/ArmorType.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/shop/CashShopItem.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

namespace {

std::string InColor(Color color, std::string_view text) {
    return fmt::format("<color=#{}>{}</color>", color.ToHex().substr(0, 6), text);
}

std::string TitleOrUnknown(const BaseGameData* definition) {
    return definition ? definition->Title() : LanguageManager::GetUnknowTitle();
}

// Multiplies as double because the product may not fit an int32_t: 100000 per unit times 50000
// units is 5,000,000,000.
int32_t TimesAmount(int32_t perUnit, int32_t amount) {
    return Math::ToInt(static_cast<double>(perUnit) * amount);
}

} // namespace

void BaseItem::Describe(TypeBuilder<BaseItem>& type) {
    type.Base<BaseGameData>();
    type.Field("sellPrice", &BaseItem::sellPrice);
    type.Field("weight", &BaseItem::weight);
    type.Field("maxStack", &BaseItem::maxStack);
    type.Field("itemRefine", &BaseItem::itemRefine);
    type.Field("lockDuration", &BaseItem::lockDuration);
    type.Field("expireDuration", &BaseItem::expireDuration);
    type.Field("dropModel", &BaseItem::dropModel);
    type.Field("dismantleReturnGold", &BaseItem::dismantleReturnGold);
    type.Field("dismantleReturnItems", &BaseItem::dismantleReturnItems);
    type.Field("dismantleReturnCurrencies", &BaseItem::dismantleReturnCurrencies);
    type.Field("cashShopItemGeneratingList", &BaseItem::cashShopItemGeneratingList);
}

int32_t BaseItem::MaxLevel() const {
    return itemRefine ? std::max(Count(itemRefine->levels), 1) : 1;
}

std::string BaseItem::Title() const {
    // A colour with zero alpha counts as unset and leaves the title plain; RarityTitle makes no
    // such exception.
    const bool isColored = itemRefine && itemRefine->titleColor.a != 0;
    return isColored ? InColor(itemRefine->titleColor, BaseGameData::Title()) : BaseGameData::Title();
}

std::string BaseItem::RarityTitle() const {
    return itemRefine ? InColor(itemRefine->titleColor, itemRefine->Title()) : "Normal";
}

std::string BaseItem::TypeTitle() const {
    using enum UIItemTypeKeys;
    static constexpr std::pair<ItemType, UIItemTypeKeys> KEYS[] = {
        {ItemType::Junk, UI_ITEM_TYPE_JUNK},
        {ItemType::Shield, UI_ITEM_TYPE_SHIELD},
        {ItemType::Potion, UI_ITEM_TYPE_POTION},
        {ItemType::Ammo, UI_ITEM_TYPE_AMMO},
        {ItemType::Building, UI_ITEM_TYPE_BUILDING},
        {ItemType::Pet, UI_ITEM_TYPE_PET},
        {ItemType::SocketEnhancer, UI_ITEM_TYPE_SOCKET_ENHANCER},
        {ItemType::Mount, UI_ITEM_TYPE_MOUNT},
        {ItemType::Skill, UI_ITEM_TYPE_SKILL},
    };
    for (const auto& [itemType, key] : KEYS) {
        if (itemType == GetItemType())
            return LanguageManager::GetText(key);
    }
    // Armor and weapons are absent from the table because their title comes from their own type.
    // After armor is handled, only weapons are left for the last line.
    if (const auto* armor = ItemAs<IArmorItem>(this))
        return TitleOrUnknown(armor->GetArmorType());
    return TitleOrUnknown(GetWeaponTypeOrDefault(this));
}

// Returns true only if it changed the item, which Item::Validate combines with the results of its
// migrations.
bool BaseItem::Validate() {
    if (maxStack == 1 || !(IsEquipment(this) || IsPet(this) || IsMount(this)))
        return false;
    maxStack = 1;
    return true;
}

void BaseItem::OnLoaded() {
    BaseGameData::OnLoaded();
    if (maxStack >= 1)
        return;
    // An item written in place is named "file#path".
    const std::string& name = AssetName();
    // For "sword#parts.0" the error names sword.json and parts.0.maxStack. Without a mark,
    // substr(0, npos) keeps the whole name as the file.
    const size_t mark = name.find('#');
    const std::string file = name.substr(0, mark);
    const std::string path = mark == std::string::npos ? "maxStack" : fmt::format("{}.maxStack", name.substr(mark + 1));
    throw Engine::LoadError(fmt::format("{}.json: {}: a stack holds at least 1, not {}", file, path, maxStack));
}

void BaseItem::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    if (itemRefine)
        itemRefine->PrepareRelatesData();
    GameInstance::AddItems(dismantleReturnItems);
    GameInstance::AddCurrencies(dismantleReturnCurrencies);
}

void BaseItem::GenerateCashShopItems() {
    for (int index = 0; index < Count(cashShopItemGeneratingList); ++index) {
        // The index keeps the names of several offers for one item apart.
        auto* offer = Assets::Create<CashShopItem>(fmt::format("<CASHSHOPITEM_{}_{}>", Name(), index));
        offer->GenerateByItem(*this, cashShopItemGeneratingList[index])->Validate();
        GameInstance::CashShopItems[offer->DataId()] = offer;
    }
}

DismantleReturns BaseItem::GetDismantleReturnItems(const CharacterItemPtr& dismantlingItem, int32_t amount) {
    DismantleReturns returns;
    if (amount == 0 || IsEmptySlot(dismantlingItem))
        return returns;
    // With 10 in the stack, an amount of -1 or 15 becomes 10, so a return of 3 per unit gives 30.
    if (amount < 0 || amount > dismantlingItem->amount)
        amount = dismantlingItem->amount;

    const BaseItem& item = *dismantlingItem->GetItem();
    for (const auto& [returned, perUnit] : item.DismantleReturnItems())
        returns.items.push_back({returned, TimesAmount(perUnit, amount)});
    // Each socketed enhancer comes back once, whatever the amount. Ids that match no known item
    // are skipped.
    for (const int32_t enhancerId : dismantlingItem->sockets) {
        if (BaseItem* enhancer = ValueOr(GameInstance::Items, enhancerId))
            returns.items.push_back({enhancer, 1});
    }
    for (const auto& [currency, perUnit] : item.DismantleReturnCurrencies())
        returns.currencies.push_back({currency, TimesAmount(perUnit, amount)});
    return returns;
}

// Levels count from 1 but the list from 0: with three entries, level 1 reads index 0, level 3
// reads index 2 and level 4 gives null.
const ItemRefineLevel* BaseItem::TryGetItemRefineLevel(int level) const {
    return itemRefine && level >= 1 && level <= Count(itemRefine->levels) ? &itemRefine->levels[level - 1] : nullptr;
}

bool BaseItem::CanRefine(IPlayerCharacterData& character, int level, std::span<const int32_t> enhancerDataIds,
                         UITextKeys& gameMessage) const {
    if (!IsEquipment(this))
        return Refuse(gameMessage, UITextKeys::UI_ERROR_ITEM_NOT_EQUIPMENT);
    if (!itemRefine || level < 1)
        return Refuse(gameMessage, UITextKeys::UI_ERROR_CANNOT_REFINE);
    // A missing refine and a level below 1 are already ruled out, so null here can only mean that
    // the level is past the last entry.
    const ItemRefineLevel* refineLevel = TryGetItemRefineLevel(level);
    if (!refineLevel)
        return Refuse(gameMessage, UITextKeys::UI_ERROR_REFINE_ITEM_REACHED_MAX_LEVEL);
    return refineLevel->CanRefine(character, enhancerDataIds, gameMessage);
}

const ItemRepairPrice& BaseItem::GetRepairPrice(float durability) const {
    const auto* equipment = ItemAs<IEquipmentItem>(this);
    if (!equipment || !itemRefine || itemRefine->repairPrices.empty())
        return ItemRepairPrice::Empty;
    const float maxDurability = equipment->MaxDurability();
    if (maxDurability <= 0 || durability >= maxDurability)
        return ItemRepairPrice::Empty;

    // The search below needs ascending rates. This sorts the refine's own list rather than a copy,
    // so the returned reference outlives the call.
    std::vector<ItemRepairPrice>& prices = itemRefine->repairPrices;
    std::ranges::stable_sort(prices, {}, &ItemRepairPrice::durabilityRate);
    // With rates 0.25, 0.5 and 1, durability 30 of 100 gives 0.3 and picks 0.5. A share of exactly
    // 0.5 picks 1, since the rate must be strictly above it.
    const auto above =
        std::ranges::upper_bound(prices, durability / maxDurability, {}, &ItemRepairPrice::durabilityRate);
    return above != prices.end() ? *above : prices.back();
}

bool BaseItem::CanRepair(IPlayerCharacterData& character, float durability, UITextKeys& gameMessage) const {
    const auto* equipment = ItemAs<IEquipmentItem>(this);
    // Undamaged items are refused here, because GetRepairPrice would answer them with the empty
    // price instead of a refusal.
    if (!equipment || !itemRefine || equipment->MaxDurability() <= 0 || durability >= equipment->MaxDurability())
        return Refuse(gameMessage, UITextKeys::UI_ERROR_CANNOT_REPAIR);
    return GetRepairPrice(durability).CanRepair(character, gameMessage);
}

} // namespace Orvane
