#pragma once

#include "ui/shell/placement/UIDragHandler.h"

namespace Orvane {

class UICharacterHotkey;
class UICharacterItem;

/// Lets the player drag an item view. Let go where no drop area takes it, it does what is usual for its source.
class UICharacterItemDragHandler : public UIDragHandler {
public:
    enum class SourceLocation : uint8_t {
        NonEquipItems,
        EquipItems,
        StorageItems,
        ItemsContainer,
        Hotkey,
        Unknow = 254
    };

    /// Turns all of the following off.
    bool requireDropArea = false;
    bool enableDropItemAction = true;
    bool enableUnequipItemAction = true;
    bool enableMoveFromStorageAction = true;
    bool enablePickupFromContainerAction = true;
    bool enableUnassignHotkeyAction = true;

    static void Describe(TypeBuilder<UICharacterItemDragHandler>& type);

    SourceLocation Location() const { return _location; }
    UICharacterItem* UIItem() const { return _uiItem; }
    UICharacterHotkey* UIHotkey() const { return _uiHotkey; }
    /// The item view on its own object, whatever the source.
    UICharacterItem* CacheUI() const;

    void SetupForNonEquipItems(UICharacterItem* ui) { Setup(SourceLocation::NonEquipItems, ui); }
    void SetupForEquipItems(UICharacterItem* ui) { Setup(SourceLocation::EquipItems, ui); }
    void SetupForStorageItems(UICharacterItem* ui) { Setup(SourceLocation::StorageItems, ui); }
    void SetupForItemsContainer(UICharacterItem* ui) { Setup(SourceLocation::ItemsContainer, ui); }
    void SetupForUnknow(UICharacterItem* ui) { Setup(SourceLocation::Unknow, ui); }
    void SetupForHotkey(UICharacterHotkey* uiCharacterHotkey);

    bool CanDrag() const override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnStart() override;

private:
    void Setup(SourceLocation location, UICharacterItem* ui);
    void ActOnRelease(const PointerEvent& event);

    SourceLocation _location = SourceLocation::NonEquipItems;
    Ref<UICharacterItem> _uiItem;
    Ref<UICharacterHotkey> _uiHotkey;
};

} // namespace Orvane
