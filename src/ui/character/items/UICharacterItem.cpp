/*
 * Draws one character item in full: texts, icons, gauges, bonuses, nested views, comparisons and
 * the events that other components use to choose buttons. UpdateData runs the whole chain of Show
 * methods for new data, while UpdateUI refreshes what changes with time or with open dialogs, and
 * Update counts down the lock and the cooldown. The role getters lead from the record to an item
 * interface or null, and nearly every Show method starts from one of them. The cooldown and the
 * dialog states are kept between calls, so that running time survives a redraw and dialog events
 * are raised on changes.
 */
#include "ui/character/items/UICharacterItem.h"

#include "core/GenericUtils.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/ItemUIVisibility.h"
#include "gamedata/equipment/EquipmentBonus.h"
#include "gamedata/equipment/EquipmentSet.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/skills/BaseSkill.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "records/caches/CharacterDataCache.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"
#include "ui/character/amounts/UIArmorAmount.h"
#include "ui/character/amounts/UIArmorAmounts.h"
#include "ui/character/amounts/UIAttributeAmounts.h"
#include "ui/character/amounts/UIDamageElementAmount.h"
#include "ui/character/amounts/UIDamageElementAmounts.h"
#include "ui/character/amounts/UIResistanceAmounts.h"
#include "ui/character/amounts/UISkillLevels.h"
#include "ui/character/buffs/UIBuff.h"
#include "ui/character/drag/UICharacterItemDragHandler.h"
#include "ui/character/items/UIEquipmentItemRequirement.h"
#include "ui/character/items/UIEquipmentSetAndSockets.h"
#include "ui/character/items/UIItemRandomBonus.h"
#include "ui/character/smithy/UIDismantleItem.h"
#include "ui/character/smithy/UIRefineItem.h"
#include "ui/character/smithy/UIRepairItem.h"
#include "ui/character/stats/UICharacterStats.h"
#include "ui/shell/hud/BaseUISceneGameplay.h"
#include "world/buildings/BuildingEntity.h"
#include "world/features/VehicleEntity.h"

namespace Orvane {
namespace {

// A nested view is fed through its list's own interface: an item view needs nothing more of it.
template <class View, class Record>
void FeedView(View* view, Record record) {
    // Record is deduced from the argument, so the argument must have exactly the record type of
    // the view's list. Another type would name a base class that the view does not have, and the
    // cast would not compile.
    if (view)
        static_cast<UISelectionEntry<Record>&>(*view).SetData(std::move(record));
}

template <class View>
void HideView(View* view) {
    if (view)
        view->Hide();
}

// Takes a double because both int32_t counts and float durations convert to it without loss, so
// one helper serves amounts, levels and seconds.
std::string Whole(double value) {
    return Text::Number(value, "N0");
}

const GameInstance* Game() {
    return GameInstance::Singleton();
}

} // namespace

// Wraps a bare item definition in a made-up record, so that the rest of the view can treat it like
// an owned item. A null definition gives a null record, which the view draws as an unknown item.
UICharacterItemData::UICharacterItemData(const BaseItem* item, int32_t level, InventoryType type)
    : UICharacterItemData(item ? CreatePreviewItem(item->DataId(), level) : nullptr, level, type) {}

CharacterItemPtr CreatePreviewItem(int32_t dataId, int32_t level, int32_t amount, int32_t randomSeed) {
    return CharacterItem::Create(dataId, level, amount, randomSeed);
}

// Registers fields, events and operations under string names. The string and the member pointer
// are separate arguments, so a renamed member keeps its registered name until the string is
// changed too.
void UICharacterItem::Describe(TypeBuilder<UICharacterItem>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyTitle", &UICharacterItem::formatKeyTitle);
    type.Field("formatKeyDescription", &UICharacterItem::formatKeyDescription);
    type.Field("formatKeyRarityTitle", &UICharacterItem::formatKeyRarityTitle);
    type.Field("formatKeyLevel", &UICharacterItem::formatKeyLevel);
    type.Field("formatKeyRefineLevel", &UICharacterItem::formatKeyRefineLevel);
    type.Field("formatKeyTitleWithRefineLevel", &UICharacterItem::formatKeyTitleWithRefineLevel);
    type.Field("formatKeySellPrice", &UICharacterItem::formatKeySellPrice);
    type.Field("formatKeyStack", &UICharacterItem::formatKeyStack);
    type.Field("formatKeyDurability", &UICharacterItem::formatKeyDurability);
    type.Field("formatKeyWeight", &UICharacterItem::formatKeyWeight);
    type.Field("formatKeyExp", &UICharacterItem::formatKeyExp);
    type.Field("formatKeyLockRemainsDuration", &UICharacterItem::formatKeyLockRemainsDuration);
    type.Field("formatKeyBuilding", &UICharacterItem::formatKeyBuilding);
    type.Field("formatKeyPet", &UICharacterItem::formatKeyPet);
    type.Field("formatKeyMount", &UICharacterItem::formatKeyMount);
    type.Field("formatKeySkill", &UICharacterItem::formatKeySkill);
    type.Field("formatKeyCoolDownDuration", &UICharacterItem::formatKeyCoolDownDuration);
    type.Field("formatKeyCoolDownRemainsDuration", &UICharacterItem::formatKeyCoolDownRemainsDuration);
    type.Field("formatKeyItemType", &UICharacterItem::formatKeyItemType);
    type.Field("formatKeyExpireDuration", &UICharacterItem::formatKeyExpireDuration);
    type.Field("formatKeyExpireTime", &UICharacterItem::formatKeyExpireTime);
    type.Field("showAmountWhenMaxIsOne", &UICharacterItem::showAmountWhenMaxIsOne);
    type.Field("showLevelAsDefault", &UICharacterItem::showLevelAsDefault);
    type.Field("dontAppendRefineLevelToTitle", &UICharacterItem::dontAppendRefineLevelToTitle);
    type.Field("dontShowComparingEquipments", &UICharacterItem::dontShowComparingEquipments);
    type.Field("dontCalculateRandomBonus", &UICharacterItem::dontCalculateRandomBonus);
    type.Field("uiTextTitle", &UICharacterItem::uiTextTitle);
    type.Field("uiTextDescription", &UICharacterItem::uiTextDescription);
    type.Field("uiTextRarity", &UICharacterItem::uiTextRarity);
    type.Field("uiTextLevel", &UICharacterItem::uiTextLevel);
    type.Field("uiTextItemType", &UICharacterItem::uiTextItemType);
    type.Field("uiTextSellPrice", &UICharacterItem::uiTextSellPrice);
    type.Field("uiTextStack", &UICharacterItem::uiTextStack);
    type.Field("uiTextDurability", &UICharacterItem::uiTextDurability);
    type.Field("uiTextWeight", &UICharacterItem::uiTextWeight);
    type.Field("uiTextExp", &UICharacterItem::uiTextExp);
    type.Field("uiTextExpireDuration", &UICharacterItem::uiTextExpireDuration);
    type.Field("uiTextExpireTime", &UICharacterItem::uiTextExpireTime);
    type.Field("uiTextLockRemainsDuration", &UICharacterItem::uiTextLockRemainsDuration);
    type.Field("uiTextCurrentAmmo", &UICharacterItem::uiTextCurrentAmmo);
    type.Field("uiTextReserveAmmo", &UICharacterItem::uiTextReserveAmmo);
    type.Field("uiTextSumAmmo", &UICharacterItem::uiTextSumAmmo);
    type.Field("uiTextBuilding", &UICharacterItem::uiTextBuilding);
    type.Field("uiTextPet", &UICharacterItem::uiTextPet);
    type.Field("uiTextMount", &UICharacterItem::uiTextMount);
    type.Field("uiTextSkill", &UICharacterItem::uiTextSkill);
    type.Field("uiTextCoolDownDuration", &UICharacterItem::uiTextCoolDownDuration);
    type.Field("uiTextCoolDownRemainsDuration", &UICharacterItem::uiTextCoolDownRemainsDuration);
    type.Field("imageIcon", &UICharacterItem::imageIcon);
    type.Field("imageRarity", &UICharacterItem::imageRarity);
    type.Field("imageCoolDownGage", &UICharacterItem::imageCoolDownGage);
    type.Field("uiGageDurability", &UICharacterItem::uiGageDurability);
    type.Field("uiGageExp", &UICharacterItem::uiGageExp);
    type.Field("gageAmmo", &UICharacterItem::gageAmmo);
    type.Field("lockObjects", &UICharacterItem::lockObjects);
    type.Field("noLockObjects", &UICharacterItem::noLockObjects);
    type.Field("requireAmmoSymbols", &UICharacterItem::requireAmmoSymbols);
    type.Field("noRequireAmmoSymbols", &UICharacterItem::noRequireAmmoSymbols);
    type.Field("countDownObjects", &UICharacterItem::countDownObjects);
    type.Field("noCountDownObjects", &UICharacterItem::noCountDownObjects);
    type.Field("uiRequirement", &UICharacterItem::uiRequirement);
    type.Field("uiIncreaseStats", &UICharacterItem::uiIncreaseStats);
    type.Field("uiIncreaseStatsRate", &UICharacterItem::uiIncreaseStatsRate);
    type.Field("uiIncreaseAttributes", &UICharacterItem::uiIncreaseAttributes);
    type.Field("uiIncreaseAttributesRate", &UICharacterItem::uiIncreaseAttributesRate);
    type.Field("uiIncreaseResistances", &UICharacterItem::uiIncreaseResistances);
    type.Field("uiIncreaseArmors", &UICharacterItem::uiIncreaseArmors);
    type.Field("uiIncreaseDamages", &UICharacterItem::uiIncreaseDamages);
    type.Field("uiArmorAmount", &UICharacterItem::uiArmorAmount);
    type.Field("uiDamageAmount", &UICharacterItem::uiDamageAmount);
    type.Field("uiIncreaseSkillLevels", &UICharacterItem::uiIncreaseSkillLevels);
    type.Field("uiRefineItem", &UICharacterItem::uiRefineItem);
    type.Field("uiRepairItem", &UICharacterItem::uiRepairItem);
    type.Field("uiDismantleItem", &UICharacterItem::uiDismantleItem);
    type.Field("uiPotionBuff", &UICharacterItem::uiPotionBuff);
    type.Field("uiItemRandomBonus", &UICharacterItem::uiItemRandomBonus);
    type.Field("uiEquipmentSet", &UICharacterItem::uiEquipmentSet);
    type.Field("uiEquipmentSockets", &UICharacterItem::uiEquipmentSockets);
    type.Field("uiDragging", &UICharacterItem::uiDragging);
    type.Field("clones", &UICharacterItem::clones);
    type.Field("uiNextLevelItem", &UICharacterItem::uiNextLevelItem);
    type.Field("uiComparingEquipments", &UICharacterItem::uiComparingEquipments);
    type.Field("onSetLevelZeroData", &UICharacterItem::onSetLevelZeroData);
    type.Field("onSetNonLevelZeroData", &UICharacterItem::onSetNonLevelZeroData);
    type.Field("onSetEquippedData", &UICharacterItem::onSetEquippedData);
    type.Field("onSetUnEquippedData", &UICharacterItem::onSetUnEquippedData);
    type.Field("onSetUnEquippableData", &UICharacterItem::onSetUnEquippableData);
    type.Field("onSetUsableData", &UICharacterItem::onSetUsableData);
    type.Field("onSetStorageItemData", &UICharacterItem::onSetStorageItemData);
    type.Field("onSetItemsContainerItemData", &UICharacterItem::onSetItemsContainerItemData);
    type.Field("onSetUnknowSourceData", &UICharacterItem::onSetUnknowSourceData);
    type.Field("onNpcSellItemDialogAppear", &UICharacterItem::onNpcSellItemDialogAppear);
    type.Field("onNpcSellItemDialogDisappear", &UICharacterItem::onNpcSellItemDialogDisappear);
    type.Field("onRefineItemDialogAppear", &UICharacterItem::onRefineItemDialogAppear);
    type.Field("onRefineItemDialogDisappear", &UICharacterItem::onRefineItemDialogDisappear);
    type.Field("onDismantleItemDialogAppear", &UICharacterItem::onDismantleItemDialogAppear);
    type.Field("onDismantleItemDialogDisappear", &UICharacterItem::onDismantleItemDialogDisappear);
    type.Field("onRepairItemDialogAppear", &UICharacterItem::onRepairItemDialogAppear);
    type.Field("onRepairItemDialogDisappear", &UICharacterItem::onRepairItemDialogDisappear);
    type.Field("onEnhanceSocketItemDialogAppear", &UICharacterItem::onEnhanceSocketItemDialogAppear);
    type.Field("onEnhanceSocketItemDialogDisappear", &UICharacterItem::onEnhanceSocketItemDialogDisappear);
    type.Field("onStorageDialogAppear", &UICharacterItem::onStorageDialogAppear);
    type.Field("onStorageDialogDisappear", &UICharacterItem::onStorageDialogDisappear);
    type.Field("onEnterDealingState", &UICharacterItem::onEnterDealingState);
    type.Field("onExitDealingState", &UICharacterItem::onExitDealingState);
    type.Operation("OnClickEquip", &UICharacterItem::OnClickEquip);
    type.Operation("OnClickUnEquip", &UICharacterItem::OnClickUnEquip);
    type.Operation("OnClickUse", &UICharacterItem::OnClickUse);
    type.Operation("OnClickDrop", &UICharacterItem::OnClickDrop);
    type.Operation("OnClickSell", &UICharacterItem::OnClickSell);
    type.Operation("OnClickSetDealingItem", &UICharacterItem::OnClickSetDealingItem);
    // The method is overloaded, so its bare address would be ambiguous. The cast picks the form
    // without parameters.
    type.Operation("OnClickMoveFromStorage",
                   static_cast<void (UICharacterItem::*)()>(&UICharacterItem::OnClickMoveFromStorage));
    type.Operation("OnClickPickUpFromContainer", &UICharacterItem::OnClickPickUpFromContainer);
    type.Operation("OnClickDismantleItem", &UICharacterItem::OnClickDismantleItem);
    type.Operation("OnClickRefineItem", &UICharacterItem::OnClickRefineItem);
    type.Operation("OnClickRepairItem", &UICharacterItem::OnClickRepairItem);
    type.Operation("OnClickSetRefineItem", &UICharacterItem::OnClickSetRefineItem);
    type.Operation("OnClickSetDismantleItem", &UICharacterItem::OnClickSetDismantleItem);
    type.Operation("OnClickSetRepairItem", &UICharacterItem::OnClickSetRepairItem);
    type.Operation("OnClickSetEnhanceSocketItem", &UICharacterItem::OnClickSetEnhanceSocketItem);
    // Picks the overload without parameters, as for OnClickMoveFromStorage.
    type.Operation("OnClickMoveToStorage",
                   static_cast<void (UICharacterItem::*)()>(&UICharacterItem::OnClickMoveToStorage));
}

// This getter and the role getters below return null when the view has no record. A non-null
// result therefore proves that GetCharacterItem() is non-null too, and the Show methods rely on
// this when they read the record without testing it again.
BaseItem* UICharacterItem::GetItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetItem() : nullptr;
}
IUsableItem* UICharacterItem::UsableItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetUsableItem() : nullptr;
}
IEquipmentItem* UICharacterItem::EquipmentItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetEquipmentItem() : nullptr;
}
IDefendEquipmentItem* UICharacterItem::DefendItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetDefendItem() : nullptr;
}
IArmorItem* UICharacterItem::GetArmorItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetArmorItem() : nullptr;
}
IShieldItem* UICharacterItem::GetShieldItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetShieldItem() : nullptr;
}
IWeaponItem* UICharacterItem::GetWeaponItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetWeaponItem() : nullptr;
}
IPotionItem* UICharacterItem::GetPotionItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetPotionItem() : nullptr;
}
IAmmoItem* UICharacterItem::GetAmmoItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetAmmoItem() : nullptr;
}
IBuildingItem* UICharacterItem::GetBuildingItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetBuildingItem() : nullptr;
}
IPetItem* UICharacterItem::GetPetItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetPetItem() : nullptr;
}
ISocketEnhancerItem* UICharacterItem::GetSocketEnhancerItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetSocketEnhancerItem() : nullptr;
}
IMountItem* UICharacterItem::GetMountItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetMountItem() : nullptr;
}
ISkillItem* UICharacterItem::GetSkillItem() const {
    return GetCharacterItem() ? GetCharacterItem()->GetSkillItem() : nullptr;
}

// Stores which equip position and slot the view stands for. Nothing is redrawn here, and no item
// is set.
void UICharacterItem::SetupAsEquipSlot(std::string equipPosition, uint8_t equipSlotIndex) {
    _isSetupAsEquipSlot = true;
    _equipPosition = std::move(equipPosition);
    _equipSlotIndex = equipSlotIndex;
}

// The comparison views are separate objects, so they are hidden explicitly when this view goes
// away.
void UICharacterItem::OnDisable() {
    UIDataForCharacter::OnDisable();
    HideComparisons();
}

// Both countdowns run every frame on the frame time, apart from UpdateUI and UpdateData.
void UICharacterItem::Update() {
    UIDataForCharacter::Update();
    CountDownLock();
    CountDownCoolDown();
}

void UICharacterItem::UpdateUI() {
    // Picks up a cooldown that has started since the last refresh, as when the item was just used.
    // A countdown that is still running is left alone.
    RefreshCoolDown();
    const CharacterItemPtr& item = GetCharacterItem();
    if (uiTextExpireTime) {
        const bool expires = item && item->expireTime > 0;
        // Both times become double before the subtraction, so the result can go below zero
        // whatever integer types they have. An expiry 60 seconds ahead gives 60, and one that has
        // passed gives a negative number, which is raised to 0 for the text.
        const double seconds = expires ? double(item->expireTime) - double(Time::UnixSeconds()) : 0;
        ShowText(uiTextExpireTime, expires,
                 expires ? formatKeyExpireTime.Format(GenericUtils::GetPrettyDate(std::max(seconds, 0.0), true)) : "");
    }
    // Passing false raises events just for the dialogs that opened or closed since the last call,
    // so listeners are not called again on every refresh.
    if (IsOwningCharacter() && IsVisible())
        UpdateDialogStates(false);
}

// The order matters at both ends. RaiseSourceEvents makes listeners such as
// ButtonsActivatorForUICharacterItem reset their whole selection, and UpdateDialogStates(true)
// then reports every dialog again, so that a sell button comes back while the shop is open.
// Swapped, the reset would wipe out what the dialogs had switched on.
void UICharacterItem::UpdateData() {
    RefreshCoolDown();
    (Level() < 1 ? onSetLevelZeroData : onSetNonLevelZeroData).Raise();
    RaiseSourceEvents();
    ShowIdentity();
    ShowCondition();
    ShowAmmo();
    ShowBonuses();
    ShowEquipmentDetails();
    ShowSmithyDialogs();
    ShowPetExp();
    ShowUses();
    ShowRelatedViews();
    ShowComparisons();
    UpdateDialogStates(true);
}

void UICharacterItem::RaiseSourceEvents() {
    switch (GetInventoryType()) {
    case InventoryType::NonEquipItems:
    case InventoryType::EquipItems:
    case InventoryType::EquipWeaponRight:
    case InventoryType::EquipWeaponLeft:
        // Equipment in the bag counts as unequipped, and equipment in one of the three worn places
        // as equipped. An item that is no equipment takes the other branch wherever it lies.
        if (EquipmentItem()) {
            (GetInventoryType() == InventoryType::NonEquipItems ? onSetUnEquippedData : onSetEquippedData).Raise();
        } else {
            // A usable item raises two events, the general one first. Listeners that replace their
            // state at each event, as ShowOnly does, then end with the choice for usable items.
            onSetUnEquippableData.Raise();
            if (UsableItem())
                onSetUsableData.Raise();
        }
        break;
    case InventoryType::StorageItems:
        onSetStorageItemData.Raise();
        break;
    case InventoryType::ItemsContainer:
        onSetItemsContainerItemData.Raise();
        break;
    case InventoryType::Unknow:
        onSetUnknowSourceData.Raise();
        break;
    }
}

// Fills the texts and images that any item has. Without an item the title, description, rarity and
// type fall back to the unknown texts, and the numbers to 0.
void UICharacterItem::ShowIdentity() {
    const BaseItem* item = GetItem();
    const std::string title = item ? item->Title() : LanguageManager::GetUnknowTitle();
    // The refine level is one less than the level, because a level of 1 means not refined. A level
    // 4 sword is therefore titled with a 3, and a level 1 sword gets the plain title.
    if (!dontAppendRefineLevelToTitle && EquipmentItem() && Level() > 1)
        SetText(uiTextTitle, formatKeyTitleWithRefineLevel.Format(title, Whole(Level() - 1)));
    else
        SetText(uiTextTitle, formatKeyTitle.Format(title));
    SetText(uiTextDescription,
            formatKeyDescription.Format(item ? item->Description() : LanguageManager::GetUnknowDescription()));
    SetText(uiTextRarity, formatKeyRarityTitle.Format(item ? item->RarityTitle() : LanguageManager::GetUnknowTitle()));

    // Equipment shows its refine level unless showLevelAsDefault asks for the stored level: level
    // 4 reads as 3 or as 4. Pets show the stored level, and for other items the label is hidden.
    if (EquipmentItem()) {
        ShowText(uiTextLevel, true,
                 showLevelAsDefault ? formatKeyLevel.Format(Whole(Level()))
                                    : formatKeyRefineLevel.Format(Whole(Level() - 1)));
    } else if (GetPetItem()) {
        ShowText(uiTextLevel, true, formatKeyLevel.Format(Whole(Level())));
    } else if (uiTextLevel) {
        uiTextLevel->Owner().SetActive(false);
    }

    if (imageIcon) {
        Sprite* icon = item ? item->Icon() : nullptr;
        imageIcon->SetSprite(icon);
        imageIcon->SetKeepAspect(true);
        // The image object is switched off when there is no icon, so that no empty image stays
        // visible.
        imageIcon->Owner().SetActive(icon != nullptr);
    }
    if (imageRarity) {
        // The rarity image comes from the item's refine data, so an item without that data shows
        // none even if it has a rarity title.
        const ItemRefine* refine = item ? item->GetItemRefine() : nullptr;
        Sprite* icon = refine ? refine->Icon() : nullptr;
        imageRarity->SetSprite(icon);
        imageRarity->Owner().SetActive(icon != nullptr);
    }
    SetText(uiTextItemType, formatKeyItemType.Format(item ? item->TypeTitle() : LanguageManager::GetUnknowTitle()));
    const int32_t hours = item ? item->ExpireDuration() : 0;
    // The duration is held in hours and the formatter is given seconds: 24 hours become 86400. The
    // factor is a double, so a large number of hours cannot overflow int32_t. Below one hour the
    // text is hidden.
    ShowText(uiTextExpireDuration, hours >= 1,
             hours >= 1 ? formatKeyExpireDuration.Format(GenericUtils::GetPrettyDate(hours * 3600.0, true)) : "");
    SetText(uiTextSellPrice, formatKeySellPrice.Format(Whole(item ? item->SellPrice() : 0)));
    const CharacterItemPtr& record = GetCharacterItem();
    const int32_t maxStack = item ? item->MaxStack() : 0;
    // An item that cannot be stacked hides its amount unless showAmountWhenMaxIsOne is set. With a
    // maximum of 20 and 5 held, the text gets 5 and 20. The text is built even when it stays
    // hidden, which is why the amount is read just when an item, and with it a record, exists.
    ShowText(uiTextStack, record && !IsEmptySlot(record) && (showAmountWhenMaxIsOne || maxStack > 1),
             formatKeyStack.Format(Whole(item ? record->amount : 0), std::to_string(maxStack)));
    SetText(uiTextWeight, formatKeyWeight.Format(Text::Number(item ? item->Weight() : 0, "N2")));
}

// Shows durability for equipment that has a maximum above 0, with text and gauge fed from the same
// two numbers, such as 45 of 100. Equipment without a maximum hides both, so the gauge is not
// given a zero maximum.
void UICharacterItem::ShowCondition() {
    const IEquipmentItem* equipment = EquipmentItem();
    const bool wears = equipment && equipment->MaxDurability() > 0;
    const float durability = wears ? GetCharacterItem()->durability : 0;
    ShowText(uiTextDurability, wears,
             wears ? formatKeyDurability.Format(Whole(durability), Whole(equipment->MaxDurability())) : "");
    uiGageDurability.SetVisible(wears);
    if (wears)
        uiGageDurability.Update(durability, equipment->MaxDurability());
}

// Follows the same rules as AmmoDisplay::Show, but on this view's own widgets. The symbols are set
// before the early return, since one of the two groups is needed in either case.
void UICharacterItem::ShowAmmo() {
    const IWeaponItem* weapon = GetWeaponItem();
    const WeaponType* weaponType = weapon ? weapon->GetWeaponType() : nullptr;
    const AmmoType* ammoType = weaponType ? weaponType->GetRequireAmmoType() : nullptr;
    SetActive(requireAmmoSymbols, ammoType != nullptr);
    SetActive(noRequireAmmoSymbols, ammoType == nullptr);
    if (!ammoType) {
        for (TextWrapper* label : {uiTextCurrentAmmo.Get(), uiTextReserveAmmo.Get(), uiTextSumAmmo.Get()})
            ShowText(label, false, "");
        gageAmmo.SetVisible(false);
        return;
    }
    // Past the return above there is an ammunition type, so there is a weapon and a record behind
    // it, and neither is tested again.
    const int32_t loaded = GetCharacterItem()->ammo;
    const IPlayerCharacterData* playing = GameSession::PlayingCharacter();
    // The reserve is counted on the playing character even if the view shows another character's
    // item.
    const int32_t reserve = playing ? CountAmmos(*playing, ammoType) : 0;
    const int32_t capacity = weapon->AmmoCapacity();
    // A capacity of 0 leaves just the reserve and the sum visible. A capacity of 1 adds the loaded
    // count, and the gauge starts at 2, since a gauge for a single round could only be full or
    // empty.
    ShowText(uiTextCurrentAmmo, capacity > 0, Whole(loaded));
    ShowText(uiTextReserveAmmo, true, Whole(reserve));
    ShowText(uiTextSumAmmo, true, Whole(loaded + reserve));
    gageAmmo.SetVisible(capacity > 1);
    if (capacity > 1)
        gageAmmo.Update(loaded, capacity);
}

// Works in two steps: the bonuses are gathered into local containers, and these are then handed to
// the views. For an item that is neither equipment nor a socket enhancer the containers stay
// empty, so the views are hidden by the same code that fills them.
void UICharacterItem::ShowBonuses() {
    const IEquipmentItem* equipment = EquipmentItem();
    const ISocketEnhancerItem* enhancer = GetSocketEnhancerItem();
    // The seed belongs to the single record, so two items of the same kind can show different
    // random bonuses. With dontCalculateRandomBonus set, the random share is left out of all eight
    // results.
    const int32_t seed = GetCharacterItem() ? GetCharacterItem()->randomSeed : 0;
    const bool withRandom = !dontCalculateRandomBonus;
    const IItem* item = equipment ? static_cast<const IItem*>(equipment) : nullptr;

    CharacterStats stats, statsRate;
    AttributeAmounts attributes, attributesRate;
    ElementAmounts resistances, armors;
    DamageAmounts damages;
    SkillLevels skills;
    if (equipment) {
        stats = GetIncreaseStats(item, Level(), seed, withRandom);
        statsRate = GetIncreaseStatsRate(item, Level(), seed, withRandom);
        GetIncreaseAttributes(item, Level(), seed, attributes, withRandom);
        GetIncreaseAttributesRate(item, Level(), seed, attributesRate, withRandom);
        GetIncreaseResistances(item, Level(), seed, resistances, withRandom);
        GetIncreaseArmors(item, Level(), seed, armors, withRandom);
        GetIncreaseDamages(item, Level(), seed, damages, withRandom);
        GetIncreaseSkills(item, Level(), seed, skills, withRandom);
    } else if (enhancer) {
        // A socket enhancer has one fixed effect, so neither the level nor the seed plays a part.
        // The Combine calls add it to containers that are still empty.
        const EquipmentBonus& effect = enhancer->SocketEnhanceEffect();
        stats = effect.stats;
        statsRate = effect.statsRate;
        GameDataHelpers::CombineAttributes(effect.attributes, attributes);
        GameDataHelpers::CombineAttributes(effect.attributesRate, attributesRate);
        GameDataHelpers::CombineResistances(effect.resistances, resistances);
        GameDataHelpers::CombineArmors(effect.armors, armors);
        GameDataHelpers::CombineDamages(effect.damages, damages);
        GameDataHelpers::CombineSkills(effect.skills, skills);
    }
    // Flat stats and rates have the same type, so one loop serves both, and the display type tells
    // the views how to write them. The tuples hold pointers to the stats, which avoids copying
    // them into the list.
    for (const auto& [view, values, type] :
         {std::tuple{uiIncreaseStats.Get(), &stats, UICharacterStats::DisplayType::Simple},
          std::tuple{uiIncreaseStatsRate.Get(), &statsRate, UICharacterStats::DisplayType::Rate}}) {
        if (!view)
            continue;
        // Stats equal to a default-made CharacterStats mean no bonus at all, and the view is
        // hidden.
        if (*values == CharacterStats{}) {
            view->Hide();
            continue;
        }
        view->displayType = type;
        view->isBonus = true;
        view->Show();
        FeedView(view, *values);
    }
    // The counterpart of the loop above for bonuses held in containers, where empty means no
    // bonus. configure sets what differs between the views, as resistances, armors and damages
    // have no display type to set here.
    const auto show = [](auto* view, const auto& values, auto configure) {
        if (!view)
            return;
        if (values.empty())
            return view->Hide();
        // The settings are made before the data goes in, so whatever is drawn on SetData already
        // uses them.
        configure(*view);
        view->isBonus = true;
        view->Show();
        FeedView(view, values);
    };
    using AttributeDisplay = UIAttributeAmounts::DisplayType;
    show(uiIncreaseAttributes.Get(), attributes, [](auto& v) { v.displayType = AttributeDisplay::Simple; });
    show(uiIncreaseAttributesRate.Get(), attributesRate, [](auto& v) { v.displayType = AttributeDisplay::Rate; });
    show(uiIncreaseResistances.Get(), resistances, [](auto&) {});
    show(uiIncreaseArmors.Get(), armors, [](auto&) {});
    show(uiIncreaseDamages.Get(), damages, [](auto&) {});
    show(uiIncreaseSkillLevels.Get(), skills, [](auto& v) { v.displayType = UISkillLevels::DisplayType::Simple; });
}

// Feeds the nested views that describe equipment, weapons, defence and potions. Each block hides
// its view when the item lacks that part, because one view is reused for different items and would
// otherwise keep the details of the last one.
void UICharacterItem::ShowEquipmentDetails() {
    IEquipmentItem* equipment = EquipmentItem();
    if (uiRequirement) {
        const EquipmentRequirement* requirement = equipment ? &equipment->Requirement() : nullptr;
        // A requirement is worth showing if it asks for a level, a class or an attribute amount.
        // One of the three is enough. equipment may be read here because requirement is null
        // without it.
        if (requirement && (requirement->level > 0 || requirement->HasAvailableClasses() ||
                            !equipment->RequireAttributeAmounts().empty())) {
            uiRequirement->Show();
            uiRequirement->SetData(equipment);
        } else {
            uiRequirement->Hide();
        }
    }
    EquipmentSet* set = equipment ? equipment->GetEquipmentSet() : nullptr;
    if (uiEquipmentSet) {
        if (set && !set->Effects().empty()) {
            const ICharacterData* character = Character();
            // The count of worn pieces comes from the caches of the character whose item is shown,
            // not from the playing character. Without a character it is 0, and the set is still
            // listed.
            const int32_t worn = character ? ValueOr(GetCaches(*character).EquipmentSets(), set) : 0;
            uiEquipmentSet->Show();
            uiEquipmentSet->SetData(UIEquipmentSetData(set, worn));
        } else {
            uiEquipmentSet->Hide();
        }
    }
    if (uiEquipmentSockets) {
        // The sockets view gets the sockets of the record together with the maximum of the item
        // definition, so it can tell filled places from free ones.
        if (equipment && equipment->MaxSocket() > 0) {
            uiEquipmentSockets->Show();
            uiEquipmentSockets->SetData(UIEquipmentSocketsData(GetCharacterItem()->sockets, equipment->MaxSocket()));
        } else {
            uiEquipmentSockets->Hide();
        }
    }
    if (uiItemRandomBonus) {
        if (equipment) {
            uiItemRandomBonus->Show();
            // Passes the random bonus as the item definition describes it. The bonuses rolled for
            // this one record are part of the sums in ShowBonuses.
            uiItemRandomBonus->SetData(equipment->RandomBonus());
        } else {
            uiItemRandomBonus->Hide();
        }
    }
    const IDefendEquipmentItem* defend = DefendItem();
    if (uiArmorAmount) {
        if (defend) {
            const auto [element, amount] = GetCharacterItem()->GetArmorAmount();
            uiArmorAmount->Show();
            FeedView(uiArmorAmount.Get(), UIArmorAmountData{element, amount});
        } else {
            uiArmorAmount->Hide();
        }
    }
    const IWeaponItem* weapon = GetWeaponItem();
    if (uiDamageAmount) {
        if (weapon) {
            // Computed for the level that the view shows, which can differ from the level in the
            // record, as in the view for the next level.
            const auto [element, amount] = ItemExtensions::GetDamageAmount(weapon, Level(), 1, nullptr);
            uiDamageAmount->Show();
            FeedView(uiDamageAmount.Get(), UIDamageElementAmountData{element, amount});
        } else {
            uiDamageAmount->Hide();
        }
    }
    const IPotionItem* potion = GetPotionItem();
    if (uiPotionBuff) {
        if (potion) {
            uiPotionBuff->Show();
            // The buff is shown at the view's level, so a potion of a higher level shows its own
            // values.
            FeedView(uiPotionBuff.Get(), UIBuffData(potion->GetBuff(), Level()));
        } else {
            uiPotionBuff->Hide();
        }
    }
}

// The smithy views get a place, made of inventory type and index, and not the record. The index
// must therefore belong to the same inventory as the type.
void UICharacterItem::ShowSmithyDialogs() {
    const UIOwningCharacterItemData place(GetInventoryType(), IndexOfData());
    // Shared by three views with different types, hence the generic lambda. The data goes in
    // before Show, so a view does not appear with the item before.
    const auto offer = [&](auto* view, bool isOffered) {
        if (!view)
            return;
        if (!isOffered)
            return view->Hide();
        FeedView(view, place);
        view->Show();
    };
    offer(uiRefineItem.Get(), EquipmentItem() != nullptr);
    offer(uiRepairItem.Get(), EquipmentItem() != nullptr);
    offer(uiDismantleItem.Get(), IsDismantlable());
}

// Shows experience for pets that have an entity, and hides text and gauge for everything else.
void UICharacterItem::ShowPetExp() {
    const IPetItem* pet = GetPetItem();
    if (!pet || !pet->PetEntity()) {
        ShowText(uiTextExp, false, "");
        uiGageExp.SetVisible(false);
        return;
    }
    int32_t current = GetCharacterItem()->exp;
    int32_t next = GetCharacterItem()->GetNextLevelExp();
    // No next level means there is nothing to count towards. Both numbers are then given the same
    // value, so the text reads as complete, like 500 of 500, and not as progress towards 0.
    if (next < 1) {
        // A named empty table, so that the reference below has something to refer to when there is
        // no GameInstance.
        const std::vector<int32_t> none;
        const std::vector<int32_t>& table = Game() ? Game()->ExpTree() : none;
        const int index = Level() - 2;
        current = next = index >= 1 && index < Count(table) ? table[index] : 0;
    }
    ShowText(uiTextExp, true, formatKeyExp.Format(Whole(current), Whole(next)));
    uiGageExp.SetVisible(true);
    uiGageExp.Update(current, next);
}

// Names what a building, pet, mount or skill item brings into the world. The test is on the entity
// or skill and not just on the role, since an item can have the role with nothing assigned to it.
// The labels are set on every call, so going from a pet to a potion clears the pet's name.
void UICharacterItem::ShowUses() {
    const IBuildingItem* building = GetBuildingItem();
    const BuildingEntity* buildingEntity = building ? building->GetBuildingEntity() : nullptr;
    ShowText(uiTextBuilding, buildingEntity != nullptr,
             buildingEntity ? formatKeyBuilding.Format(buildingEntity->Title()) : "");
    const IPetItem* pet = GetPetItem();
    const BaseMonsterCharacterEntity* petEntity = pet ? pet->PetEntity() : nullptr;
    ShowText(uiTextPet, petEntity != nullptr, petEntity ? formatKeyPet.Format(petEntity->Title()) : "");
    const IMountItem* mount = GetMountItem();
    const VehicleEntity* mountEntity = mount ? mount->MountEntity() : nullptr;
    ShowText(uiTextMount, mountEntity != nullptr, mountEntity ? formatKeyMount.Format(mountEntity->Title()) : "");
    const ISkillItem* skillItem = GetSkillItem();
    const BaseSkill* skill = skillItem ? skillItem->UsingSkill() : nullptr;
    ShowText(uiTextSkill, skill != nullptr,
             skill ? formatKeySkill.Format(skill->Title(), std::to_string(skillItem->UsingSkillLevel())) : "");
}

// Passes the data on to other item views, each of which then runs its own update.
void UICharacterItem::ShowRelatedViews() {
    for (UICharacterItem* clone : clones) {
        // A view listed among its own clones would set its own data from within its own update and
        // start that update again, so it is skipped.
        if (clone && clone != this)
            clone->SetData(Data());
    }
    if (!uiNextLevelItem)
        return;
    const BaseItem* item = GetItem();
    // The preview needs a level above the current one. With a maximum of 5, a level 4 item
    // previews level 5, and a level 5 item hides the view. The same test hides it when there is no
    // item.
    if (!item || item->MaxLevel() < Level() + 1) {
        uiNextLevelItem->Hide();
        return;
    }
    // The same record is passed with a level one higher. The record itself is not changed, so
    // whatever reads Level() in the preview sees the next level, while amount, seed and sockets
    // stay those of the real item.
    uiNextLevelItem->Setup(UICharacterItemData(GetCharacterItem(), Level() + 1, GetInventoryType()), Character(),
                           IndexOfData());
    uiNextLevelItem->Show();
}

void UICharacterItem::HideComparisons() {
    for (UICharacterItem* view : uiComparingEquipments) {
        if (view)
            view->Hide();
    }
}

// Fills the comparison views with worn items of the same kind as the shown one. Weapons are held
// against weapons, shields against shields and armor against armor of the same type. Items with
// none of these roles are compared with nothing.
void UICharacterItem::ShowComparisons() {
    if (uiComparingEquipments.empty() || dontShowComparingEquipments)
        return;
    // Everything is hidden first, because the new item may fill fewer views than the last one did.
    HideComparisons();
    IPlayerCharacterData* playing = GameSession::PlayingCharacter();
    if (!IsOwningCharacter() || !playing)
        return;
    size_t slot = 0;
    // slot is the next view to fill. It moves on even if that view is null, so a null entry
    // swallows one worn item. Worn items beyond the end of the list are dropped: with weapons in
    // both hands and one view, just the right hand is shown.
    const auto compare = [&](const CharacterItemPtr& worn, InventoryType type, int index) {
        if (slot < uiComparingEquipments.size() && uiComparingEquipments[slot]) {
            uiComparingEquipments[slot]->Setup(UICharacterItemData(worn, type), playing, index);
            uiComparingEquipments[slot]->Show();
        }
        ++slot;
    };
    const std::string& id = GetCharacterItem()->id;
    // Leaves out empty slots and the shown item itself, which is recognized by its id. A worn
    // sword is thus not compared with itself when its own view is drawn.
    const auto differs = [&](const CharacterItemPtr& worn) { return worn && !IsEmptySlot(worn) && worn->id != id; };
    const EquipWeaponsPtr hands = playing->GetEquipWeapons();
    if (GetWeaponItem() || GetShieldItem()) {
        const bool weapon = GetWeaponItem() != nullptr;
        // The right hand comes first and so gets the first view. The inventory type tells the
        // hands apart, so the index is 0 for both.
        for (const auto& [hand, type] :
             {std::pair{hands ? hands->rightHand : nullptr, InventoryType::EquipWeaponRight},
              std::pair{hands ? hands->leftHand : nullptr, InventoryType::EquipWeaponLeft}}) {
            // A hand counts if it holds the same kind as the shown item. A new sword held against
            // a sword and a shield therefore gives one comparison, with the sword.
            if (differs(hand) && (weapon ? hand->GetWeaponItem() != nullptr : hand->GetShieldItem() != nullptr))
                compare(hand, type, 0);
        }
    } else if (const IArmorItem* armor = GetArmorItem()) {
        const auto& worn = playing->EquipItems();
        for (int index = 0; index < worn.Count(); ++index) {
            // The index in the equip list goes along with the piece, so that the comparison view
            // knows the slot it shows. The loop does not stop at the first match, as several slots
            // can hold the same armor type.
            const CharacterItemPtr& piece = worn[index];
            const IArmorItem* pieceArmor = differs(piece) ? piece->GetArmorItem() : nullptr;
            if (pieceArmor && pieceArmor->GetArmorType() == armor->GetArmorType())
                compare(piece, InventoryType::EquipItems, index);
        }
    }
}

// The answer is no without a GameInstance, because the filter lives there.
bool UICharacterItem::IsDismantlable() const {
    return Game() && Game()->dismantleFilter.Filter(GetCharacterItem());
}

// Works out for each dialog whether it is open and concerns this item, then raises an appear or
// disappear event. Losing ownership or moving the item has the same effect as closing the dialog,
// since both make the condition false.
void UICharacterItem::UpdateDialogStates(bool isInitial) {
    const IItemUIVisibilityManager* dialogs = GameSession::ItemUIVisibilityManager.Get();
    const BaseUISceneGameplay* hud = BaseUISceneGameplay::Singleton();
    const bool owning = IsOwningCharacter();
    const InventoryType type = GetInventoryType();
    const bool inBag = type == InventoryType::NonEquipItems;
    // Unlike selling, storing, dealing and dismantling, which need the item in the bag, work at
    // the smith also takes worn equipment.
    const bool smithable = EquipmentItem() && type != InventoryType::StorageItems;
    // The order of this list is tied to the list of events below and to _dialogStates, all three
    // read with the same index. A new state has to be added at the same place in both lists, and
    // DIALOG_STATE_COUNT raised with it.
    const std::array<bool, DIALOG_STATE_COUNT> conditions{
        owning && dialogs && dialogs->IsShopDialogVisible() && inBag,
        owning && dialogs && dialogs->IsRefineItemDialogVisible() && smithable,
        owning && dialogs && dialogs->IsDismantleItemDialogVisible() && IsDismantlable() && inBag,
        owning && dialogs && dialogs->IsRepairItemDialogVisible() && smithable,
        owning && dialogs && dialogs->IsEnhanceSocketItemDialogVisible() && smithable,
        owning && dialogs && dialogs->IsStorageDialogVisible() && inBag,
        owning && hud && hud->IsDealingDialogVisibleWithDealingState() && inBag,
    };
    const std::array<std::pair<Event<>*, Event<>*>, DIALOG_STATE_COUNT> events{{
        {&onNpcSellItemDialogAppear, &onNpcSellItemDialogDisappear},
        {&onRefineItemDialogAppear, &onRefineItemDialogDisappear},
        {&onDismantleItemDialogAppear, &onDismantleItemDialogDisappear},
        {&onRepairItemDialogAppear, &onRepairItemDialogDisappear},
        {&onEnhanceSocketItemDialogAppear, &onEnhanceSocketItemDialogDisappear},
        {&onStorageDialogAppear, &onStorageDialogDisappear},
        {&onEnterDealingState, &onExitDealingState},
    }};
    for (size_t state = 0; state < DIALOG_STATE_COUNT; ++state) {
        // On a full update every state raises one of its two events, changed or not, because the
        // listeners have just been reset by the source events. Otherwise a state that was true and
        // still is true stays silent.
        if (!isInitial && _dialogStates[state] == conditions[state])
            continue;
        // Stored before the event is raised, so a listener that causes another refresh finds the
        // new state and does not set off the same event again.
        _dialogStates[state] = conditions[state];
        (conditions[state] ? events[state].first : events[state].second)->Raise();
    }
}

// Keeps a local copy of the remaining time, which CountDownCoolDown lowers frame by frame. The
// character's record is read when no time is left locally or the item has changed, so a redraw in
// the middle of a countdown does not make it jump.
void UICharacterItem::RefreshCoolDown() {
    const BaseItem* item = GetItem();
    const int32_t dataId = item ? item->DataId() : 0;
    // The comparison is by data id, so another stack of the same potion keeps the running time. A
    // view without an item counts as id 0.
    if (dataId != _coolDownDataId) {
        // Another item: the time that was left belonged to the one before.
        _coolDownDataId = dataId;
        _coolDownRemainsDuration = 0;
    }
    const ICharacterData* character = Character();
    // With 4 seconds left locally the record is not read. Once the time has reached 0, the next
    // refresh looks again and finds a new use of the item.
    if (_coolDownRemainsDuration > 0 || !character || !UsableItem())
        return;
    // The usage is looked up as that of a usable item, since a skill with the same data id would
    // be a different entry. A negative index means that no use is recorded, and the time stays 0.
    const int index = IndexOfSkillUsage(*character, dataId, SkillUsageType::UsableItem);
    if (index >= 0)
        _coolDownRemainsDuration = character->SkillUsages()[index]->coolDownRemainsDuration;
}

// Starts each frame from the record's remaining lock time and takes off this frame's share without
// writing it back. With 3 seconds in the record and a frame of 0.5, the value shown is based on
// 2.5.
void UICharacterItem::CountDownLock() {
    const CharacterItemPtr& item = GetCharacterItem();
    const float remains =
        item && item->lockRemainsDuration > 0 ? std::max(item->lockRemainsDuration - Time::DeltaTime(), 0.0f) : 0.0f;
    ShowText(uiTextLockRemainsDuration, remains > 0, formatKeyLockRemainsDuration.Format(Whole(remains)));
    const bool locked = remains > 0;
    // The groups are switched when the lock begins or ends, not on every frame.
    if (locked != _dirtyIsLock) {
        _dirtyIsLock = locked;
        SetActive(lockObjects, locked);
        SetActive(noLockObjects, !locked);
    }
}

// Lowers the local remaining time and draws it as text and gauge. The early return hides the
// widgets for an item that cannot be used, where there is no cooldown to ask for.
void UICharacterItem::CountDownCoolDown() {
    const IUsableItem* usable = UsableItem();
    if (!usable) {
        ShowText(uiTextCoolDownDuration, false, "");
        ShowText(uiTextCoolDownRemainsDuration, false, "");
        if (imageCoolDownGage)
            imageCoolDownGage->Owner().SetActive(false);
        return;
    }
    const float total = usable->UseItemCooldown();
    // Clamped at 0, so the last frame cannot leave a negative rest. RefreshCoolDown takes 0 as the
    // sign that it may read the character again.
    if (_coolDownRemainsDuration > 0)
        _coolDownRemainsDuration = std::max(_coolDownRemainsDuration - Time::DeltaTime(), 0.0f);
    ShowText(uiTextCoolDownDuration, total > 0, formatKeyCoolDownDuration.Format(Whole(total)));
    ShowText(uiTextCoolDownRemainsDuration, _coolDownRemainsDuration > 0,
             formatKeyCoolDownRemainsDuration.Format(Whole(_coolDownRemainsDuration)));
    if (imageCoolDownGage) {
        // The gauge shows the share still to wait: 4 seconds left of 10 give 0.4. An item without
        // a cooldown gives 0 and avoids a division by zero, and at 0 the gauge is hidden.
        const float fill = total > 0 ? _coolDownRemainsDuration / total : 0;
        imageCoolDownGage->SetFillAmount(fill);
        imageCoolDownGage->Owner().SetActive(fill > 0);
    }
    const bool counting = _coolDownRemainsDuration > 0;
    // Compared with the last state, so the objects are switched once at the start of a countdown
    // and once at its end.
    if (counting != _dirtyIsCountDown) {
        _dirtyIsCountDown = counting;
        SetActive(countDownObjects, counting);
        SetActive(noCountDownObjects, !counting);
    }
}

} // namespace Orvane
