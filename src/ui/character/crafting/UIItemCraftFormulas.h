#pragma once

#include "gamedata/upgrades/ItemCraftFormula.h"
#include "ui/character/crafting/UIItemCraft.h"
#include "ui/shell/lists/UIListPanel.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"

namespace Orvane {

class UICraftingQueueItems;
class UIItemCraftFormulas;

/// A recipe that takes time, with the means to queue it.
class UIItemCraftFormula : public UISelectionEntry<ItemCraftFormula*> {
public:
    UILocaleKeySetting formatKeyCraftDuration = UIFormatKeys::UI_FORMAT_CRAFT_DURATION;
    Ref<TextWrapper> uiTextDuration;
    Ref<UIItemCraft> uiItemCraft;
    Ref<InputFieldWrapper> inputAmount;
    /// Set by the list that it belongs to.
    Ref<UIItemCraftFormulas> craftFormulaManager;

    static void Describe(TypeBuilder<UIItemCraftFormula>& type);

    void OnClickAppend();

protected:
    void UpdateData() override;
};

using ItemCraftFormulaEvent = Event<ItemCraftFormula* const&>;
using UIItemCraftFormulaEvent = Event<UIItemCraftFormula*>;

/// Keeps the selection among formulas.
class UIItemCraftFormulaSelectionManager : public UISelectionManagerOf<ItemCraftFormula*, UIItemCraftFormula> {};

namespace UIItemCraftFormulasUtils {

/// A formula passes by its own category or its item's, and always when neither has one. The categories are trimmed and
/// lower-cased in place.
std::vector<ItemCraftFormula*> GetFilteredList(std::span<ItemCraftFormula* const> formulas,
                                               std::vector<std::string>& categories);

} // namespace UIItemCraftFormulasUtils

/// The formulas that are offered by the source whose queue is on show.
class UIItemCraftFormulas : public UIListPanel<UIItemCraftFormula, UIItemCraftFormulaSelectionManager> {
public:
    std::vector<std::string> filterCategories;
    /// Set by the queue that hosts it.
    Ref<UICraftingQueueItems> craftingQueueManager;

    static void Describe(TypeBuilder<UIItemCraftFormulas>& type);

    const std::vector<ItemCraftFormula*>& LoadedList() const { return _loadedList; }
    virtual void UpdateData();
    virtual void GenerateList();

protected:
    void OnEnable() override;

private:
    std::vector<ItemCraftFormula*> _loadedList;
};

} // namespace Orvane
