#pragma once

#include "ui/character/PriceDisplay.h"
#include "ui/character/items/UICharacterItems.h"
#include "ui/character/smithy/UIBaseOwningCharacterItem.h"

namespace Orvane {

struct ItemRefineEnhancer;
struct ItemRefineLevel;

/// Refines a piece of equipment by one level, with the enhancers that the player adds.
class UIRefineItem : public UIBaseOwningCharacterItem, public PriceDisplay {
public:
    UILocaleKeySetting formatKeySuccessRate = UIFormatKeys::UI_FORMAT_REFINE_SUCCESS_RATE;
    UILocaleKeySetting formatKeyRefiningLevel = UIFormatKeys::UI_FORMAT_REFINING_LEVEL;
    /// Another name for `uiCharacterItem`.
    Ref<UICharacterItem> uiRefiningItem;
    Ref<TextWrapper> uiTextSuccessRate;
    Ref<TextWrapper> uiTextRefiningLevel;
    /// Those that can still be added.
    Ref<UICharacterItems> uiRefineEnhancerItems;
    /// Those that have been. Without this list their bonuses are not shown.
    Ref<UICharacterItems> uiAppliedRefineEnhancerItems;

    static void Describe(TypeBuilder<UIRefineItem>& type);

    bool CanRefine() const { return _canRefine; }
    bool ReachedMaxLevel() const { return _reachedMaxLevel; }

    void OnClickRefine();
    void OnClickAddRefineEnhancer();
    void OnClickRemoveRefineEnhancer();

protected:
    void OnCreate() override;
    void UpdateData() override;
    void OnUpdateCharacterItems() override;

private:
    /// Also when the player cannot pay for it yet.
    const ItemRefineLevel* FindRefineLevel();
    void ShowAvailableEnhancers(const ItemRefineLevel* level);
    /// Returns their sum.
    ItemRefineEnhancer ShowAppliedEnhancers(const ItemRefineLevel* level);

    /// One for each unit added.
    std::vector<int32_t> _enhancerDataIds;
    bool _canRefine = false;
    bool _reachedMaxLevel = false;
};

} // namespace Orvane
