#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Sprite;
}

namespace Orvane {

class CharacterQuest;
struct ItemCraft;
struct NpcDialogConfirmRequirement;
struct NpcSellItem;
enum class NpcDialogType : uint8_t;

/// One button of the dialog screen.
struct UINpcDialogMenuAction {
    std::string title;
    Engine::Sprite* icon = nullptr;
    /// What is sent to the server when it is pressed.
    int32_t menuIndex = 0;
};

/// The screen that a dialog fills. Title, text, icon and voice are the screen's own business. Every part is optional.
class INpcDialogView {
public:
    virtual ~INpcDialogView() = default;

    /// Hides the menus, the shop, the quest, the recipe and the confirm requirement.
    virtual void HideDialogParts() = 0;
    /// Hides the shop, the quest and the recipe, and raises the event for this kind of dialog.
    virtual void SwitchToDialog(NpcDialogType type) = 0;

    /// Shows a quest of the playing character: `index` is that of its entry, or -1 for one that is on offer.
    /// False when the screen has no part for quests.
    virtual bool ShowQuest(const std::shared_ptr<CharacterQuest>& entry, int index) = 0;
    /// False when the screen has no part for recipes.
    virtual bool ShowCraftItem(const ItemCraft& itemCraft) = 0;
    virtual void ShowSellItems(std::span<const NpcSellItem> sellItems) = 0;
    virtual void ShowConfirmRequirement(const NpcDialogConfirmRequirement& requirement) = 0;

    /// The screen's own text and icon for a button that every dialog of a kind has, such as a quest's "Accept".
    virtual UINpcDialogMenuAction FixedMenuAction(NpcDialogType type, int32_t menuIndex) const = 0;
    /// Hides the menus when there are none.
    virtual void ShowMenus(std::span<const UINpcDialogMenuAction> actions) = 0;
};

} // namespace Orvane
