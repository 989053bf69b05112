/*
 * Offers client-wide events as inline variables, so all source files that include them share one
 * object of each, paired with a function that raises it. Network code calls the function and
 * screens listen on the event, so neither needs to know the other. RaiseResponse also sends the
 * message code of a request's answer through here before it raises the request's own event.
 * ResetClientActions clears these events by name, so a new one has to be added there as well.
 */
#pragma once

#include "core/localization/UITextKeys.h"
#include "engine/net/NetBasics.h"
#include "gamedata/Reward.h"
#include "network/messages/ChatMessage.h"

/// Tells every screen that listens about the connection, chat, game messages and rewards.
namespace Orvane::ClientGenericActions {

inline Event<> onClientConnected;
inline Event<Engine::DisconnectReason, Engine::SocketError, UITextKeys> onClientDisconnected;
inline Event<> onClientStopped;
inline Event<> onClientWarp;
inline Event<const ChatMessage&> onClientReceiveChatMessage;
inline Event<UITextKeys> onClientReceiveGameMessage;
inline Event<RewardGivenType, int32_t> onNotifyRewardExp;
inline Event<RewardGivenType, int32_t> onNotifyRewardGold;
// Carries the data id first and the amount second; both are int32_t, so the compiler won't notice
// a swap.
inline Event<RewardGivenType, int32_t, int32_t> onNotifyRewardItem;
inline Event<RewardGivenType, int32_t, int32_t> onNotifyRewardCurrency;
inline Event<int32_t> onNotifyBattlePointsChanged;

inline void ClientConnected() {
    onClientConnected.Raise();
}

// Unlike ClientReceiveGameMessage, this raises its event whatever the message is, NONE included.
inline void ClientDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError, UITextKeys message) {
    onClientDisconnected.Raise(reason, socketError, message);
}

inline void ClientStopped() {
    onClientStopped.Raise();
}

inline void ClientWarp() {
    onClientWarp.Raise();
}

inline void ClientReceiveChatMessage(const ChatMessage& message) {
    onClientReceiveChatMessage.Raise(message);
}

/// NONE raises nothing.
void ClientReceiveGameMessage(UITextKeys message);

inline void NotifyRewardExp(RewardGivenType givenType, int32_t exp) {
    onNotifyRewardExp.Raise(givenType, exp);
}

inline void NotifyRewardGold(RewardGivenType givenType, int32_t gold) {
    onNotifyRewardGold.Raise(givenType, gold);
}

inline void NotifyRewardItem(RewardGivenType givenType, int32_t dataId, int32_t amount) {
    onNotifyRewardItem.Raise(givenType, dataId, amount);
}

inline void NotifyRewardCurrency(RewardGivenType givenType, int32_t dataId, int32_t amount) {
    onNotifyRewardCurrency.Raise(givenType, dataId, amount);
}

inline void NotifyBattlePointsChanged(int32_t amount) {
    onNotifyBattlePointsChanged.Raise(amount);
}

} // namespace Orvane::ClientGenericActions
