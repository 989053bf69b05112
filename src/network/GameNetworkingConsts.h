#pragma once

#include "engine/net/NetBasics.h"

/// The ids of the game's plain messages. Requests have ids of their own: see requests/GameRequests.h.
namespace Orvane::GameNetworkingConsts {

inline constexpr Engine::MessageId GameMessage = 100;
inline constexpr Engine::MessageId Warp = 101;
inline constexpr Engine::MessageId Chat = 102;
inline constexpr Engine::MessageId UpdatePartyMember = 103;
inline constexpr Engine::MessageId UpdateParty = 104;
inline constexpr Engine::MessageId UpdateGuildMember = 105;
inline constexpr Engine::MessageId UpdateGuild = 106;
inline constexpr Engine::MessageId UpdateMapInfo = 107;
inline constexpr Engine::MessageId NotifyOnlineCharacter = 108;
inline constexpr Engine::MessageId NotifyRewardExp = 109;
inline constexpr Engine::MessageId NotifyRewardGold = 110;
inline constexpr Engine::MessageId NotifyRewardItem = 111;
inline constexpr Engine::MessageId UpdateTimeOfDay = 112;
inline constexpr Engine::MessageId NotifyStorageOpened = 113;
inline constexpr Engine::MessageId NotifyStorageClosed = 114;
inline constexpr Engine::MessageId NotifyStorageItemsUpdated = 115;
inline constexpr Engine::MessageId NotifyPartyInvitation = 116;
inline constexpr Engine::MessageId NotifyGuildInvitation = 117;
inline constexpr Engine::MessageId NotifyRewardCurrency = 118;
inline constexpr Engine::MessageId EntityState = 119;
inline constexpr Engine::MessageId HitRegistration = 120;

/// How party and guild updates travel. Entity state and hits take channel 3, and everything else the default route.
inline constexpr Engine::Route SOCIAL_ROUTE{.channel = 5};

} // namespace Orvane::GameNetworkingConsts
