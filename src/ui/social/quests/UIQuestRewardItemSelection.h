#pragma once

#include "ui/character/items/UICharacterItems.h"

namespace Orvane {

class Quest;

/// The items of which a player picks one as a quest's reward, when the server asks for the choice.
class UIQuestRewardItemSelection : public UICharacterItems {
public:
    static void Describe(TypeBuilder<UIQuestRewardItemSelection>& type);

    using UICharacterItems::UpdateData;

    /// Nothing for a quest that is not registered.
    void UpdateData(int32_t questDataId);
    void UpdateData(Quest* quest);
    /// Tells the server which one, and closes.
    void OnClickSelectRewardItem();

protected:
    void OnEnable() override;
};

} // namespace Orvane
