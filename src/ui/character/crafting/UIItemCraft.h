#pragma once

#include "gamedata/upgrades/ItemCraft.h"
#include "ui/character/PriceDisplay.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class UICharacterItem;

/// Who offers a recipe. `Character` stands for a crafting skill.
enum class CrafterType : uint8_t { Character, Npc, Workbench };

/// A recipe: what it makes and what it takes.
class UIItemCraft : public UISelectionEntry<ItemCraft>, public PriceDisplay {
public:
    Ref<UICharacterItem> uiCraftingItem;

    static void Describe(TypeBuilder<UIItemCraft>& type);

    CrafterType GetCrafterType() const { return _crafterType; }
    BaseGameEntity* TargetEntity() const { return _targetEntity; }
    const ItemCraft& GetItemCraft() const { return Data(); }
    BaseItem* CraftingItem() const { return Data().craftingItem; }
    int32_t Amount() const { return Data().Amount(); }

    void Setup(CrafterType crafterType, BaseGameEntity* targetEntity, const ItemCraft& itemCraft);
    /// Only a workbench crafts from here.
    void OnClickCraft();

protected:
    void Update() override;
    void UpdateData() override;

private:
    void ShowCost() const { ShowPrice(CraftingItem() ? &Data() : nullptr); }

    CrafterType _crafterType = CrafterType::Character;
    Ref<BaseGameEntity> _targetEntity;
};

using ItemCraftEvent = Event<const ItemCraft&>;
using UIItemCraftEvent = Event<UIItemCraft*>;

/// Keeps the selection among recipes.
class UIItemCraftSelectionManager : public UISelectionManagerOf<ItemCraft, UIItemCraft> {};

} // namespace Orvane
