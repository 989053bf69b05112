#pragma once

#include "gamedata/Storage.h"
#include "ui/character/items/UICharacterItems.h"

namespace Orvane {

/// The window of the storage that the server has opened. Closing it closes the storage.
class UIStorageItems : public UICharacterItems {
public:
    UILocaleKeySetting formatKeyWeightLimit = UIFormatKeys::UI_FORMAT_CURRENT_WEIGHT;
    UILocaleKeySetting formatKeySlotLimit = UIFormatKeys::UI_FORMAT_CURRENT_SLOT;
    Ref<TextWrapper> uiTextWeightLimit;
    Ref<TextWrapper> uiTextSlotLimit;

    static void Describe(TypeBuilder<UIStorageItems>& type);

    StorageType GetStorageType() const { return _opened.storageType; }
    const std::string& StorageOwnerId() const { return _opened.storageOwnerId; }
    BaseGameEntity* TargetEntity() const { return _opened.targetEntity; }
    // Below 1 there is no limit.
    int WeightLimit() const { return _opened.weightLimit; }
    int SlotLimit() const { return _opened.slotLimit; }
    // Of the entries that pass the filters.
    float TotalWeight() const { return _totalWeight; }
    int UsedSlots() const { return _usedSlots; }

    using UICharacterItems::Show;
    void Show(StorageType storageType, std::string storageOwnerId, BaseGameEntity* targetEntity, int weightLimit,
              int slotLimit);
    void Hide() override { Hide(false); }
    /// Keeping it open is for when another window takes over.
    void Hide(bool keepStorageOpen);

    using UICharacterItems::UpdateData;
    virtual void UpdateData(const std::vector<CharacterItemPtr>& characterItems);
    void GenerateList() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OpenedStorage {
        StorageType storageType = StorageType::None;
        std::string storageOwnerId;
        Ref<BaseGameEntity> targetEntity;
        int weightLimit = 0;
        int slotLimit = 0;
    };

    void CountEntry(int index, const CharacterItemPtr& item);

    OpenedStorage _opened;
    float _totalWeight = 0;
    int _usedSlots = 0;
    bool _keepStorageOpen = false;
};

} // namespace Orvane
