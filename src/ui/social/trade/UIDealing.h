/*
 * Declares the panels through which a player deals with another player's character: a menu of
 * requests, a prompt with a countdown, and the trade window. Each is a selection entry whose data
 * is a reference to that other character. The trade window keeps a local copy of both sides'
 * states and gold, and a list with item views for each side. New values come in through the Update
 * methods, one side at a time, and the getters read the copies back.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/sheet/UICharacter.h"
#include "ui/social/members/RequestCountdown.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane {

/// What can be done to another player's character that the player has activated: trade, invite.
class UIPlayerActivateMenu : public UISelectionEntry<Ref<BasePlayerCharacterEntity>> {
public:
    Ref<UICharacter> uiAnotherCharacter;
    std::vector<Ref<SceneObject>> partyInviteObjects;
    std::vector<Ref<SceneObject>> guildInviteObjects;

    static void Describe(TypeBuilder<UIPlayerActivateMenu>& type);

    void OnClickSendDealingRequest();
    void OnClickSendPartyInvitation();
    void OnClickSendGuildInvitation();

protected:
    void UpdateData() override;
    void UpdateUI() override;

private:
    // These callbacks take no argument, so they learn nothing of an outcome: the menu closes
    // whenever one of them is called.
    void SendPartyInvitationCallback() { Hide(); }
    void SendGuildInvitationCallback() { Hide(); }
};

/// Another player asks to trade.
class UIDealingRequest : public UISelectionEntry<Ref<BasePlayerCharacterEntity>> {
public:
    Ref<UICharacter> uiAnotherCharacter;
    UILocaleKeySetting formatKeyTimeLeft = UIFormatKeys::UI_FORMAT_REQUEST_TIME_LEFT;
    Ref<TextWrapper> uiTextTimeLeft;

    static void Describe(TypeBuilder<UIDealingRequest>& type);

    void OnClickAccept();
    void OnClickDecline();

protected:
    void UpdateData() override;
    void Update() override;

private:
    // Held by value, so the countdown belongs to this prompt alone and lasts exactly as long as it
    // does.
    RequestCountdown _countdown;
};

/// A trade with another player: what each side offers, and how far each has agreed. The server decides every step.
class UIDealing : public UISelectionEntry<Ref<BasePlayerCharacterEntity>> {
public:
    UILocaleKeySetting formatKeyDealingGold = UIFormatKeys::UI_FORMAT_GOLD;
    UILocaleKeySetting formatKeyAnotherDealingGold = UIFormatKeys::UI_FORMAT_GOLD;
    Ref<UICharacterItem> uiDealingItemPrefab;
    Ref<UICharacterItem> uiItemDialog;
    Ref<TextWrapper> uiTextDealingGold;
    Ref<SceneObject> uiDealingItemsContainer;
    Ref<UICharacter> uiAnotherCharacter;
    Ref<TextWrapper> uiTextAnotherDealingGold;
    Ref<SceneObject> uiAnotherDealingItemsContainer;
    // The events carry no argument: a listener knows the side and the state only from the event it
    // is attached to.
    Event<> onStateChangeToDealing;
    Event<> onStateChangeToLock;
    Event<> onStateChangeToConfirm;
    Event<> onAnotherStateChangeToDealing;
    Event<> onAnotherStateChangeToLock;
    Event<> onAnotherStateChangeToConfirm;
    Event<> onBothStateChangeToLock;

    static void Describe(TypeBuilder<UIDealing>& type);

    // The getters return the window's own copies and ask nobody. Until something sets them, both
    // states read None and both amounts of gold read 0.
    DealingState GetDealingState() const { return _dealingState; }
    DealingState AnotherDealingState() const { return _anotherDealingState; }
    int32_t DealingGold() const { return _dealingGold; }
    int32_t AnotherDealingGold() const { return _anotherDealingGold; }

    void UpdateDealingState(DealingState state);
    void UpdateAnotherDealingState(DealingState state);
    void UpdateDealingGold(int32_t gold);
    void UpdateAnotherDealingGold(int32_t gold);
    void UpdateDealingItems(const DealingCharacterItems& dealingItems);
    void UpdateAnotherDealingItems(const DealingCharacterItems& dealingItems);

    void OnClickSetDealingGold();
    void OnClickLock();
    void OnClickConfirm();
    /// Leaving the window in any way ends the trade.
    void OnClickCancel() { Hide(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateUI() override;
    void UpdateData() override;

private:
    // The list is passed as a reference to the Ref, so the function can store one in the caller's
    // field. It returns a plain reference, so there must be a list by the time it returns.
    UIList& ItemList(Ref<UIList>& list, SceneObject* container);
    UICharacterItemSelectionManager& ItemSelectionManager();
    // Serves either side of the trade. The list, the container and the views must belong to the
    // same side, or one side's items would end up among the other's.
    void FillItems(Ref<UIList>& list, SceneObject* container, std::vector<Ref<UICharacterItem>>& views,
                   const DealingCharacterItems& dealingItems);
    void OnSelectItem(UICharacterItem* ui);
    void OnDeselectItem(UICharacterItem* ui);
    // Clears the selection along with the dialog; otherwise an item would stay selected with no
    // dialog showing it.
    void OnItemDialogHide() { ItemSelectionManager().DeselectSelectedUI(); }
    void RaiseBothLocked();

    DealingState _dealingState = DealingState::None;
    DealingState _anotherDealingState = DealingState::None;
    int32_t _dealingGold = 0;
    int32_t _anotherDealingGold = 0;
    Ref<UIList> _dealingItems;
    Ref<UIList> _anotherDealingItems;
    std::vector<Ref<UICharacterItem>> _dealingItemViews;
    std::vector<Ref<UICharacterItem>> _anotherDealingItemViews;
    Ref<UICharacterItemSelectionManager> _itemSelectionManager;
    Ref<PlayerCharacterDealingComponent> _subscribed;
};

} // namespace Orvane
