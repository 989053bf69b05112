#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/loot/RewardedItem.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class UICharacterItems;

/// What a player has just received.
struct UIRewardingData {
    int32_t rewardExp = 0;
    int32_t rewardGold = 0;
    int32_t rewardCash = 0;
    std::vector<RewardedItem> rewardItems;
};

/// Shows a reward, leaving out what it has none of. Callers set its data and then show it.
class UIRewarding : public UISelectionEntry<UIRewardingData> {
public:
    UILocaleKeySetting formatKeyRewardExp = UIFormatKeys::UI_FORMAT_REWARD_EXP;
    UILocaleKeySetting formatKeyRewardGold = UIFormatKeys::UI_FORMAT_REWARD_GOLD;
    UILocaleKeySetting formatKeyRewardCash = UIFormatKeys::UI_FORMAT_REWARD_CASH;
    Ref<SceneObject> textRewardExpRoot;
    Ref<SceneObject> textRewardGoldRoot;
    Ref<SceneObject> textRewardCashRoot;
    Ref<TextWrapper> textRewardExp;
    Ref<TextWrapper> textRewardGold;
    Ref<TextWrapper> textRewardCash;
    Ref<UICharacterItems> uiRewardItems;

    static void Describe(TypeBuilder<UIRewarding>& type);

protected:
    void UpdateData() override;
};

} // namespace Orvane
