#pragma once

#include "ui/character/UIDataForCharacter.h"
#include "ui/character/items/UICharacterItemData.h"
#include "ui/shell/hud/UIGageValue.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class UIArmorAmount;
class UIArmorAmounts;
class UIAttributeAmounts;
class UIBuff;
class UICharacterItemDragHandler;
class UICharacterStats;
class UIDamageElementAmount;
class UIDamageElementAmounts;
class UIDismantleItem;
class UIEquipmentItemRequirement;
class UIEquipmentSet;
class UIEquipmentSockets;
class UIItemRandomBonus;
class UIRefineItem;
class UIRepairItem;
class UIResistanceAmounts;
class UISkillLevels;

/// The one view of an item: a slot, a row or a whole dialog, as its layout decides. It also carries every action that
/// a player can take on the item. An action that does not apply does nothing, and none changes anything locally.
class UICharacterItem : public UIDataForCharacter<UICharacterItemData> {
public:
    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyDescription = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyRarityTitle = UIFormatKeys::UI_FORMAT_ITEM_RARITY;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    UILocaleKeySetting formatKeyRefineLevel = UIFormatKeys::UI_FORMAT_ITEM_REFINE_LEVEL;
    UILocaleKeySetting formatKeyTitleWithRefineLevel = UIFormatKeys::UI_FORMAT_ITEM_TITLE_WITH_REFINE_LEVEL;
    UILocaleKeySetting formatKeySellPrice = UIFormatKeys::UI_FORMAT_SELL_PRICE;
    UILocaleKeySetting formatKeyStack = UIFormatKeys::UI_FORMAT_ITEM_STACK;
    UILocaleKeySetting formatKeyDurability = UIFormatKeys::UI_FORMAT_ITEM_DURABILITY;
    UILocaleKeySetting formatKeyWeight = UIFormatKeys::UI_FORMAT_WEIGHT;
    UILocaleKeySetting formatKeyExp = UIFormatKeys::UI_FORMAT_CURRENT_EXP;
    UILocaleKeySetting formatKeyLockRemainsDuration = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyBuilding = UIFormatKeys::UI_FORMAT_ITEM_BUILDING;
    UILocaleKeySetting formatKeyPet = UIFormatKeys::UI_FORMAT_ITEM_PET;
    UILocaleKeySetting formatKeyMount = UIFormatKeys::UI_FORMAT_ITEM_MOUNT;
    UILocaleKeySetting formatKeySkill = UIFormatKeys::UI_FORMAT_ITEM_SKILL;
    UILocaleKeySetting formatKeyCoolDownDuration = UIFormatKeys::UI_FORMAT_SKILL_COOLDOWN_DURATION;
    UILocaleKeySetting formatKeyCoolDownRemainsDuration = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyItemType = UIFormatKeys::UI_FORMAT_ITEM_TYPE;
    UILocaleKeySetting formatKeyExpireDuration = UIFormatKeys::UI_FORMAT_ITEM_EXPIRE_DURATION;
    UILocaleKeySetting formatKeyExpireTime = UIFormatKeys::UI_FORMAT_ITEM_EXPIRE_TIME;

    bool showAmountWhenMaxIsOne = false;
    bool showLevelAsDefault = false;
    bool dontAppendRefineLevelToTitle = false;
    bool dontShowComparingEquipments = false;
    bool dontCalculateRandomBonus = false;

    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;
    Ref<TextWrapper> uiTextRarity;
    Ref<TextWrapper> uiTextLevel;
    Ref<TextWrapper> uiTextItemType;
    Ref<TextWrapper> uiTextSellPrice;
    Ref<TextWrapper> uiTextStack;
    Ref<TextWrapper> uiTextDurability;
    Ref<TextWrapper> uiTextWeight;
    Ref<TextWrapper> uiTextExp;
    Ref<TextWrapper> uiTextExpireDuration;
    Ref<TextWrapper> uiTextExpireTime;
    Ref<TextWrapper> uiTextLockRemainsDuration;
    Ref<TextWrapper> uiTextCurrentAmmo;
    Ref<TextWrapper> uiTextReserveAmmo;
    Ref<TextWrapper> uiTextSumAmmo;
    Ref<TextWrapper> uiTextBuilding;
    Ref<TextWrapper> uiTextPet;
    Ref<TextWrapper> uiTextMount;
    Ref<TextWrapper> uiTextSkill;
    Ref<TextWrapper> uiTextCoolDownDuration;
    Ref<TextWrapper> uiTextCoolDownRemainsDuration;
    Ref<Picture> imageIcon;
    Ref<Picture> imageRarity;
    Ref<Picture> imageCoolDownGage;
    UIGageValue uiGageDurability;
    UIGageValue uiGageExp;
    UIGageValue gageAmmo;
    std::vector<Ref<SceneObject>> lockObjects;
    std::vector<Ref<SceneObject>> noLockObjects;
    std::vector<Ref<SceneObject>> requireAmmoSymbols;
    std::vector<Ref<SceneObject>> noRequireAmmoSymbols;
    std::vector<Ref<SceneObject>> countDownObjects;
    std::vector<Ref<SceneObject>> noCountDownObjects;

    Ref<UIEquipmentItemRequirement> uiRequirement;
    Ref<UICharacterStats> uiIncreaseStats;
    Ref<UICharacterStats> uiIncreaseStatsRate;
    Ref<UIAttributeAmounts> uiIncreaseAttributes;
    Ref<UIAttributeAmounts> uiIncreaseAttributesRate;
    Ref<UIResistanceAmounts> uiIncreaseResistances;
    Ref<UIArmorAmounts> uiIncreaseArmors;
    Ref<UIDamageElementAmounts> uiIncreaseDamages;
    Ref<UIArmorAmount> uiArmorAmount;
    Ref<UIDamageElementAmount> uiDamageAmount;
    Ref<UISkillLevels> uiIncreaseSkillLevels;
    Ref<UIEquipmentSet> uiEquipmentSet;
    Ref<UIEquipmentSockets> uiEquipmentSockets;
    Ref<UIItemRandomBonus> uiItemRandomBonus;
    Ref<UIRefineItem> uiRefineItem;
    Ref<UIRepairItem> uiRepairItem;
    Ref<UIDismantleItem> uiDismantleItem;
    Ref<UIBuff> uiPotionBuff;
    Ref<UICharacterItemDragHandler> uiDragging;
    /// They mirror this view.
    std::vector<Ref<UICharacterItem>> clones;
    /// The same record, one level higher.
    Ref<UICharacterItem> uiNextLevelItem;
    /// What the player wears in this item's place.
    std::vector<Ref<UICharacterItem>> uiComparingEquipments;

    // Each change of data raises those that fit the record, and then one of each pair for the dialogs.
    Event<> onSetLevelZeroData;
    Event<> onSetNonLevelZeroData;
    Event<> onSetEquippedData;
    Event<> onSetUnEquippedData;
    Event<> onSetUnEquippableData;
    Event<> onSetUsableData;
    Event<> onSetStorageItemData;
    Event<> onSetItemsContainerItemData;
    Event<> onSetUnknowSourceData;
    Event<> onNpcSellItemDialogAppear;
    Event<> onNpcSellItemDialogDisappear;
    Event<> onRefineItemDialogAppear;
    Event<> onRefineItemDialogDisappear;
    Event<> onDismantleItemDialogAppear;
    Event<> onDismantleItemDialogDisappear;
    Event<> onRepairItemDialogAppear;
    Event<> onRepairItemDialogDisappear;
    Event<> onEnhanceSocketItemDialogAppear;
    Event<> onEnhanceSocketItemDialogDisappear;
    Event<> onStorageDialogAppear;
    Event<> onStorageDialogDisappear;
    Event<> onEnterDealingState;
    Event<> onExitDealingState;

    static void Describe(TypeBuilder<UICharacterItem>& type);

    const CharacterItemPtr& GetCharacterItem() const { return Data().characterItem; }
    int32_t Level() const { return Data().targetLevel; }
    InventoryType GetInventoryType() const { return Data().inventoryType; }
    /// Empty without a record.
    std::string ItemId() const { return GetCharacterItem() ? GetCharacterItem()->id : ""; }

    // The definition. Each is null for an empty slot, and for an item of another kind.
    BaseItem* GetItem() const;
    IUsableItem* UsableItem() const;
    IEquipmentItem* EquipmentItem() const;
    IDefendEquipmentItem* DefendItem() const;
    IArmorItem* GetArmorItem() const;
    IShieldItem* GetShieldItem() const;
    IWeaponItem* GetWeaponItem() const;
    IPotionItem* GetPotionItem() const;
    IAmmoItem* GetAmmoItem() const;
    IBuildingItem* GetBuildingItem() const;
    IPetItem* GetPetItem() const;
    ISocketEnhancerItem* GetSocketEnhancerItem() const;
    IMountItem* GetMountItem() const;
    ISkillItem* GetSkillItem() const;

    /// Makes it a fixed slot of the equipment panel. For a hand, the slot index is the weapon set.
    void SetupAsEquipSlot(std::string equipPosition, uint8_t equipSlotIndex);
    bool IsSetupAsEquipSlot() const { return _isSetupAsEquipSlot; }
    const std::string& EquipPosition() const { return _equipPosition; }
    uint8_t EquipSlotIndex() const { return _equipSlotIndex; }

    void OnClickEquip();
    void OnClickUnEquip();
    void OnClickUse();

    // These ask for an amount when the stack has more than one.
    void OnClickDrop();
    void OnClickSell();
    void OnClickSetDealingItem();
    void OnClickMoveToStorage() { OnClickMoveToStorage(-1); }
    void OnClickMoveToStorage(int storageItemIndex);
    void OnClickMoveFromStorage();
    void OnClickMoveFromStorage(InventoryType inventoryType, uint8_t equipSlotIndex, int inventoryItemIndex);
    void OnClickPickUpFromContainer();
    void OnClickDismantleItem();

    void OnDropAmountConfirmed(int32_t amount);
    void OnSellItemAmountConfirmed(int32_t amount);
    void OnSetDealingItemAmountConfirmed(int32_t amount);
    void OnClickMoveToStorageConfirmed(int storageItemIndex, int32_t amount);
    void OnClickMoveFromStorageConfirmed(InventoryType inventoryType, uint8_t equipSlotIndex, int inventoryItemIndex,
                                         int32_t amount);
    void OnClickPickUpFromContainerConfirmed(int32_t amount);
    void OnDismantleItemAmountConfirmed(int32_t amount);

    // These act at once, where the game lets players do so without a blacksmith.
    void OnClickRefineItem();
    void OnClickRepairItem();

    // These open the HUD's dialog on the item.
    void OnClickSetRefineItem();
    void OnClickSetDismantleItem();
    void OnClickSetRepairItem();
    void OnClickSetEnhanceSocketItem();

    /// Asks how many to act on, unless the stack is a single item. The view may be showing another record by the time
    /// that the player answers, and then nothing happens.
    void AskForAmount(UITextKeys title, UITextKeys description, std::function<void(int32_t)> act);

protected:
    void OnDisable() override;
    void Update() override;
    void UpdateUI() override;
    void UpdateData() override;

private:
    static constexpr size_t DIALOG_STATE_COUNT = 7;

    void RaiseSourceEvents();
    void ShowIdentity();
    void ShowCondition();
    void ShowAmmo();
    void ShowPetExp();
    void ShowUses();
    void ShowBonuses();
    void ShowEquipmentDetails();
    void ShowSmithyDialogs();
    void ShowRelatedViews();
    void ShowComparisons();
    void HideComparisons();

    void UpdateDialogStates(bool isInitial);
    void RefreshCoolDown();
    void CountDownLock();
    void CountDownCoolDown();

    bool IsOwnedIn(InventoryType inventoryType) const;
    bool IsWorn() const;
    bool IsDismantlable() const;
    bool IsReachableBySmith() const;
    void DeselectInManager();
    std::function<void(int32_t)> WhileUnchanged(std::function<void(int32_t)> act);

    std::array<bool, DIALOG_STATE_COUNT> _dialogStates{};
    float _coolDownRemainsDuration = 0;
    /// The item that the cooldown belongs to: a pooled view goes on to show others.
    int32_t _coolDownDataId = 0;
    bool _dirtyIsLock = false;
    bool _dirtyIsCountDown = false;
    bool _isSetupAsEquipSlot = false;
    std::string _equipPosition;
    uint8_t _equipSlotIndex = 0;
};

using CharacterItemEvent = Event<const UICharacterItemData&>;
using UICharacterItemEvent = Event<UICharacterItem*>;

/// Keeps the selection among item views.
class UICharacterItemSelectionManager : public UISelectionManagerOf<UICharacterItemData, UICharacterItem> {};

} // namespace Orvane
