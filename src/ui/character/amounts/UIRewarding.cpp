/*
 * Fills a reward panel from its data: three amounts go through one shared helper, and the items go
 * to a nested list. An amount of zero hides its root and label, and an empty item list hides the
 * nested list. The data has to be set first, since everything is read from Data() at each update.
 */
#include "ui/character/amounts/UIRewarding.h"

#include "ui/character/amounts/AmountTexts.h"
#include "ui/character/items/UICharacterItems.h"

namespace Orvane {

void UIRewarding::Describe(TypeBuilder<UIRewarding>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyRewardExp", &UIRewarding::formatKeyRewardExp);
    type.Field("formatKeyRewardGold", &UIRewarding::formatKeyRewardGold);
    type.Field("formatKeyRewardCash", &UIRewarding::formatKeyRewardCash);
    type.Field("textRewardExpRoot", &UIRewarding::textRewardExpRoot);
    type.Field("textRewardGoldRoot", &UIRewarding::textRewardGoldRoot);
    type.Field("textRewardCashRoot", &UIRewarding::textRewardCashRoot);
    type.Field("textRewardExp", &UIRewarding::textRewardExp);
    type.Field("textRewardGold", &UIRewarding::textRewardGold);
    type.Field("textRewardCash", &UIRewarding::textRewardCash);
    type.Field("uiRewardItems", &UIRewarding::uiRewardItems);
}

void UIRewarding::UpdateData() {
    const auto show = [](SceneObject* root, TextWrapper* label, const UILocaleKeySetting& format, int32_t amount) {
        SetActive(root, amount != 0);
        if (!label)
            return;
        // The text is set even for 0, before the label is hidden, so a panel used again never
        // holds the number of an earlier reward.
        label->SetText(format.Format(AmountTexts::Whole(amount)));
        label->SetGameObjectActive(amount != 0);
    };
    show(textRewardExpRoot, textRewardExp, formatKeyRewardExp, Data().rewardExp);
    show(textRewardGoldRoot, textRewardGold, formatKeyRewardGold, Data().rewardGold);
    show(textRewardCashRoot, textRewardCash, formatKeyRewardCash, Data().rewardCash);
    if (!uiRewardItems)
        return;
    // An empty reward hides the list without refilling it. The next one with items refills it
    // before showing it, so old entries do not reappear.
    if (Data().rewardItems.empty())
        return uiRewardItems->Hide();
    // Received items are only on show: their entries must not act on the bag's slots of the same index.
    uiRewardItems->inventoryType = InventoryType::Unknow;
    uiRewardItems->UpdateData(GameSession::PlayingCharacter(), std::span<const RewardedItem>(Data().rewardItems));
    uiRewardItems->Show();
}

} // namespace Orvane
