#pragma once

#include "ui/character/items/UINonEquipItems.h"
#include "ui/character/smithy/ReturnsDisplay.h"

namespace Orvane {

/// Acts on several stacks of the bag at once. While it is open, the bag lets the player select as many as they like.
class BaseUIBulkItems : public UIBase, public ReturnsDisplay {
public:
    /// The first in the scene when unset.
    Ref<UINonEquipItems> uiNonEquipItems;

    static void Describe(TypeBuilder<BaseUIBulkItems>& type);

protected:
    void OnEnable() override;
    void OnDisable() override { SetSelectionMode(UISelectionMode::SelectSingle); }
    void Update() override { SetSelectionMode(UISelectionMode::SelectMultiple); }

    std::vector<UICharacterItem*> SelectedStacks() const;
    std::vector<int32_t> SelectedIndexes() const;

private:
    void SetSelectionMode(UISelectionMode mode) const;
};

/// Sells the selected stacks.
class UIBulkSellItems : public BaseUIBulkItems {
public:
    static void Describe(TypeBuilder<UIBulkSellItems>& type);

    void OnClickSellItems();

protected:
    void LateUpdate() override;
};

/// Dismantles the selected stacks.
class UIBulkDismantleItems : public BaseUIBulkItems {
public:
    static void Describe(TypeBuilder<UIBulkDismantleItems>& type);

    void OnClickDismantleItems();

protected:
    void LateUpdate() override;
};

} // namespace Orvane
