#pragma once

#include "entities/BaseGameEntityComponent.h"
#include "gamedata/Forward.h"

namespace Orvane {

class NpcDialog;

/// A player's side of conversations. The server keeps where the conversation stands; the owning client sends the
/// player's choices and is told what to show.
class PlayerCharacterNpcActionComponent : public BaseNetworkedGameEntityComponent<BasePlayerCharacterEntity> {
public:
    // For the owner's screens.
    /// Null closes the dialog screen.
    Event<BaseNpcDialog*> onShowNpcDialog;
    Event<Quest*> onShowQuestRewardItemSelection;
    Event<> onShowNpcRefineItem;
    Event<> onShowNpcDismantleItem;
    Event<> onShowNpcRepairItem;

    /// The NPC that was last spoken to, on the server and on the owning client.
    NpcEntity* Npc() const { return _npc; }

    // The conversation, on the server.
    BaseNpcDialog* CurrentNpcDialog() const { return _currentNpcDialog; }
    /// Runs the dialog's enter action, even if it is current already.
    void SetCurrentNpcDialog(BaseNpcDialog* dialog);
    /// The quest that waits for the player to choose a reward, and the dialog that will follow.
    Quest* CompletingQuest() const { return _completingQuest; }
    BaseNpcDialog* NpcDialogAfterSelectRewardItem() const { return _npcDialogAfterSelectRewardItem; }
    void ClearNpcDialogData();
    /// The current dialog if it is a shop, and the character is alive and has not walked away; else null.
    NpcDialog* AccessingNpcShopDialog() const;
    /// Completes a quest whose tasks are done, if this NPC may take it, and returns `completedDialog`. Null when it is
    /// refused, and when the player must first choose a reward.
    BaseNpcDialog* HandInQuest(Quest& quest, BaseNpcDialog* completedDialog);

    // Each of these returns whether it was sent. A dead character can only close the dialog.
    bool CallServerNpcActivate(uint32_t objectId);
    bool CallServerSelectNpcDialogMenu(uint8_t menuIndex);
    bool CallServerHideNpcDialog();
    bool CallServerBuyNpcItem(int32_t index, int32_t amount);
    bool CallServerSelectQuestRewardItem(uint8_t index);

    bool CallOwnerShowQuestRewardItemSelection(int32_t questDataId);
    bool CallOwnerShowNpcDialog(int32_t dataId);
    bool CallOwnerShowNpcRefineItem();
    bool CallOwnerShowNpcDismantleItem();
    bool CallOwnerShowNpcRepairItem();

    /// The calls by which the owning client talks to an NPC and the server shows it the dialogs, for a program that
    /// speaks for a character without a copy of it.
    struct Calls {
        const Engine::NetElement& npcActivate;
        const Engine::NetElement& selectNpcDialogMenu;
        const Engine::NetElement& showNpcDialog;
    };
    Calls RemoteCalls() const { return {_npcActivate, _selectNpcDialogMenu, _showNpcDialog}; }

private:
    using Self = PlayerCharacterNpcActionComponent;

    void ServerNpcActivate(uint32_t objectId);
    void ServerSelectNpcDialogMenu(uint8_t menuIndex);
    void ServerHideNpcDialog();
    void ServerBuyNpcItem(int32_t index, int32_t amount);
    void ServerSelectQuestRewardItem(uint8_t index);

    void TargetShowQuestRewardItemSelection(int32_t questDataId);
    void TargetShowNpcDialog(int32_t dataId);
    void TargetShowNpcRefineItem();
    void TargetShowNpcDismantleItem();
    void TargetShowNpcRepairItem();

    bool IsAlive() const;
    bool IsNearNpc() const;
    /// Ends the conversation of a character that has died or walked away.
    bool MayGoOn();
    bool MayHandIn(const Quest& quest) const;
    /// Nothing when no quest sends the character to this NPC. Otherwise the dialog to show, which may be none.
    std::optional<BaseNpcDialog*> DoTalkTask();
    UITextKeys Buy(int32_t index, int32_t amount);
    Task<> Choose(uint8_t menuIndex);
    void Enter(BaseNpcDialog* dialog);
    void ShowCurrentDialog();

protected:
    Engine::ServerCall<&Self::ServerNpcActivate> _npcActivate{this};
    Engine::ServerCall<&Self::ServerSelectNpcDialogMenu> _selectNpcDialogMenu{this};
    Engine::ServerCall<&Self::ServerHideNpcDialog> _hideNpcDialog{this};
    Engine::ServerCall<&Self::ServerBuyNpcItem> _buyNpcItem{this};
    Engine::ServerCall<&Self::ServerSelectQuestRewardItem> _selectQuestRewardItem{this};
    Engine::OwnerCall<&Self::TargetShowQuestRewardItemSelection> _showQuestRewardItemSelection{this};
    Engine::OwnerCall<&Self::TargetShowNpcDialog> _showNpcDialog{this};
    Engine::OwnerCall<&Self::TargetShowNpcRefineItem> _showNpcRefineItem{this};
    Engine::OwnerCall<&Self::TargetShowNpcDismantleItem> _showNpcDismantleItem{this};
    Engine::OwnerCall<&Self::TargetShowNpcRepairItem> _showNpcRepairItem{this};

private:
    Ref<NpcEntity> _npc;
    BaseNpcDialog* _currentNpcDialog = nullptr;
    Quest* _completingQuest = nullptr;
    BaseNpcDialog* _npcDialogAfterSelectRewardItem = nullptr;
    Task<> _choice;
};

} // namespace Orvane
