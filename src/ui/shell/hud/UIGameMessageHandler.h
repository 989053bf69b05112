#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/Reward.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// The message feed: turns game messages and reward notices into short-lived lines in a container.
class UIGameMessageHandler : public Component {
public:
    UILocaleKeySetting formatKeyRewardExp = UIFormatKeys::UI_FORMAT_NOTIFY_REWARD_EXP;
    UILocaleKeySetting formatKeyRewardGold = UIFormatKeys::UI_FORMAT_NOTIFY_REWARD_GOLD;
    UILocaleKeySetting formatKeyRewardItem = UIFormatKeys::UI_FORMAT_NOTIFY_REWARD_ITEM;
    UILocaleKeySetting formatKeyRewardCurrency = UIFormatKeys::UI_FORMAT_NOTIFY_REWARD_CURRENCY;
    Ref<TextWrapper> messagePrefab;
    /// Each of these is `messagePrefab` when unset.
    Ref<TextWrapper> rewardExpPrefab;
    Ref<TextWrapper> rewardGoldPrefab;
    Ref<TextWrapper> rewardItemPrefab;
    Ref<TextWrapper> rewardCurrencyPrefab;
    Color errorMessageColor = Color::RED;
    Ref<SceneObject> messageContainer;
    /// For how many seconds a line stays, and the same game message is not shown again.
    float visibleDuration = 0;

    static void Describe(TypeBuilder<UIGameMessageHandler>& type);

    void OnReceiveGameMessage(UITextKeys message);
    void OnNotifyRewardExp(RewardGivenType givenType, int32_t exp);
    void OnNotifyRewardGold(RewardGivenType givenType, int32_t gold);
    void OnNotifyRewardItem(RewardGivenType givenType, int32_t dataId, int32_t amount);
    void OnNotifyRewardCurrency(RewardGivenType givenType, int32_t dataId, int32_t amount);
    /// Null without a template.
    TextWrapper* AddMessage(const TextWrapper* prefab);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UITextKeys _lastMessage = UITextKeys::NONE;
    double _lastMessagedTime = 0;
};

} // namespace Orvane
