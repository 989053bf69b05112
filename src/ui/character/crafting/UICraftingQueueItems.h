#pragma once

#include "ui/character/UIDataForCharacter.h"
#include "ui/character/crafting/UIItemCraftFormulas.h"
#include "world/crafting/ICraftingQueueSource.h"

namespace Orvane {

/// One order in a crafting queue. Only the first counts down.
class UICraftingQueueItem : public UIDataForCharacter<CraftingQueueItem> {
public:
    UILocaleKeySetting formatKeyAmount = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyCraftDuration = UIFormatKeys::UI_FORMAT_CRAFT_DURATION;
    UILocaleKeySetting formatKeyCraftRemainsDuration = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextAmount;
    Ref<TextWrapper> uiTextDuration;
    Ref<TextWrapper> uiTextRemainsDuration;
    Ref<Picture> imageDurationGage;
    Ref<UIItemCraft> uiItemCraft;
    Ref<InputFieldWrapper> inputAmount;
    /// Set by the list that it belongs to.
    Ref<UICraftingQueueItems> craftingQueueManager;

    static void Describe(TypeBuilder<UICraftingQueueItem>& type);

    void OnClickChange();
    void OnClickCancel();

protected:
    void OnDisable() override;
    void Update() override;
    void UpdateUI() override;
    void UpdateData() override;

private:
    const ItemCraftFormula* Formula() const;
    ICraftingQueueSource* Source() const;

    float _craftRemainsDuration = 0;
};

using CraftingQueueItemEvent = Event<const CraftingQueueItem&>;
using UICraftingQueueItemEvent = Event<UICraftingQueueItem*>;

/// Keeps the selection among orders.
class UICraftingQueueItemSelectionManager : public UISelectionManagerOf<CraftingQueueItem, UICraftingQueueItem> {};

/// The crafting queue of a workbench or of the playing character, beside the formulas that can be added to it.
class UICraftingQueueItems : public UIListPanel<UICraftingQueueItem, UICraftingQueueItemSelectionManager> {
public:
    Ref<UIItemCraftFormulas> uiFormulas;

    static void Describe(TypeBuilder<UICraftingQueueItems>& type);

    /// Forgotten when it closes.
    ICraftingQueueSource* Source() const { return _source; }

    using UIListPanel::Show;
    /// Null stands for the player's own queue.
    void Show(ICraftingQueueSource* source);
    void ShowPlayerCraftingQueue() { Show(nullptr); }
    virtual void UpdateData();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();

    Ref<ICraftingQueueSource> _source;
};

} // namespace Orvane
