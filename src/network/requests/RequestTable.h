/*
 * Lists the requests by group, as macros that apply a given ROW macro to each entry. Nothing is
 * defined until a user passes in such a macro, so the record types need to be declared only where
 * the rows are expanded. A class can expand the one group that it serves, while
 * ORVANE_ALL_REQUESTS expands them all. The name is pasted into identifiers such as
 * HandleRequestSellItem, so it must be unique across the groups, as must the id. Both ends of a
 * connection have to agree on ids and records.
 */
#pragma once

// Every request of the game: ROW(id, name, response record[, request record]). A request without a record of its own
// is sent empty. The constants, the senders, the server's interfaces, the registration and the response events are
// all made from these rows, so a new request is one row, its records and its handler.

// clang-format off
#define ORVANE_CASH_SHOP_REQUESTS(ROW) \
    ROW(100, CashShopInfo, ResponseCashShopInfoMessage) \
    ROW(101, CashShopBuy, ResponseCashShopBuyMessage, RequestCashShopBuyMessage) \
    ROW(102, CashPackageInfo, ResponseCashPackageInfoMessage) \
    ROW(103, CashPackageBuyValidation, ResponseCashPackageBuyValidationMessage, \
        RequestCashPackageBuyValidationMessage)

// Later rows such as 165 sit with their group and not in order of id. The rows without a request
// record act on the whole inbox, so they name no mail. MailNotification answers with a count,
// while MailList brings the entries themselves.
#define ORVANE_MAIL_REQUESTS(ROW) \
    ROW(104, MailList, ResponseMailListMessage, RequestMailListMessage) \
    ROW(105, ReadMail, ResponseReadMailMessage, RequestReadMailMessage) \
    ROW(106, ClaimMailItems, ResponseClaimMailItemsMessage, RequestClaimMailItemsMessage) \
    ROW(107, DeleteMail, ResponseDeleteMailMessage, RequestDeleteMailMessage) \
    ROW(108, SendMail, ResponseSendMailMessage, RequestSendMailMessage) \
    ROW(165, MailNotification, ResponseMailNotificationMessage) \
    ROW(172, ClaimAllMailsItems, ResponseClaimAllMailsItemsMessage) \
    ROW(173, DeleteAllMails, ResponseDeleteAllMailsMessage)

// Moving items within a storage has a name of its own, distinct from SwapOrMergeItem in the
// inventory group, because the constants of all groups share one namespace. CloseStorage is sent
// empty, so the request itself does not say which storage it means.
#define ORVANE_STORAGE_REQUESTS(ROW) \
    ROW(109, MoveItemFromStorage, ResponseMoveItemFromStorageMessage, RequestMoveItemFromStorageMessage) \
    ROW(110, MoveItemToStorage, ResponseMoveItemToStorageMessage, RequestMoveItemToStorageMessage) \
    ROW(111, SwapOrMergeStorageItem, ResponseSwapOrMergeStorageItemMessage, RequestSwapOrMergeStorageItemMessage) \
    ROW(144, OpenStorage, ResponseOpenStorageMessage, RequestOpenStorageMessage) \
    ROW(145, CloseStorage, ResponseCloseStorageMessage)

// The two increases carry only a definition's id and no amount. Respawn carries the option that
// the player chose.
#define ORVANE_CHARACTER_REQUESTS(ROW) \
    ROW(147, IncreaseAttributeAmount, ResponseIncreaseAttributeAmountMessage, RequestIncreaseAttributeAmountMessage) \
    ROW(148, IncreaseSkillLevel, ResponseIncreaseSkillLevelMessage, RequestIncreaseSkillLevelMessage) \
    ROW(164, Respawn, ResponseRespawnMessage, RequestRespawnMessage)

// The first three rows fetch the choices, and the last three pick one by its id. SetIcon, SetFrame
// and SetTitle use the same two types under different aliases, so the compiler does not notice if
// their records are mixed up; the id and the name keep them apart.
#define ORVANE_PROFILE_REQUESTS(ROW) \
    ROW(180, AvailableIcons, ResponseAvailableIconsMessage) \
    ROW(181, AvailableFrames, ResponseAvailableFramesMessage) \
    ROW(182, AvailableTitles, ResponseAvailableTitlesMessage) \
    ROW(183, SetIcon, ResponseSetIconMessage, RequestSetIconMessage) \
    ROW(184, SetFrame, ResponseSetFrameMessage, RequestSetFrameMessage) \
    ROW(185, SetTitle, ResponseSetTitleMessage, RequestSetTitleMessage)

// The single and plural forms differ in more than number: SellItem sends an index and an amount,
// while SellItems sends only indexes and so means whole stacks. The same holds for DismantleItem
// and DismantleItems. RepairEquipItems names no item and is sent empty.
#define ORVANE_INVENTORY_REQUESTS(ROW) \
    ROW(112, SwapOrMergeItem, ResponseSwapOrMergeItemMessage, RequestSwapOrMergeItemMessage) \
    ROW(113, EquipWeapon, ResponseEquipWeaponMessage, RequestEquipWeaponMessage) \
    ROW(114, EquipArmor, ResponseEquipArmorMessage, RequestEquipArmorMessage) \
    ROW(115, UnEquipWeapon, ResponseUnEquipWeaponMessage, RequestUnEquipWeaponMessage) \
    ROW(116, UnEquipArmor, ResponseUnEquipArmorMessage, RequestUnEquipArmorMessage) \
    ROW(146, SwitchEquipWeaponSet, ResponseSwitchEquipWeaponSetMessage, RequestSwitchEquipWeaponSetMessage) \
    ROW(149, DismantleItem, ResponseDismantleItemMessage, RequestDismantleItemMessage) \
    ROW(150, DismantleItems, ResponseDismantleItemsMessage, RequestDismantleItemsMessage) \
    ROW(151, EnhanceSocketItem, ResponseEnhanceSocketItemMessage, RequestEnhanceSocketItemMessage) \
    ROW(152, RefineItem, ResponseRefineItemMessage, RequestRefineItemMessage) \
    ROW(153, RemoveEnhancerFromItem, ResponseRemoveEnhancerFromItemMessage, RequestRemoveEnhancerFromItemMessage) \
    ROW(154, RepairItem, ResponseRepairItemMessage, RequestRepairItemMessage) \
    ROW(155, RepairEquipItems, ResponseRepairEquipItemsMessage) \
    ROW(156, SellItem, ResponseSellItemMessage, RequestSellItemMessage) \
    ROW(157, SellItems, ResponseSellItemsMessage, RequestSellItemsMessage)

// LeaveParty needs no record, since it names no other member; KickMemberFromParty does, and sends
// a member's id. The invitation rows name the invitee when sending, but the party and the inviter
// when answering.
#define ORVANE_PARTY_REQUESTS(ROW) \
    ROW(117, CreateParty, ResponseCreatePartyMessage, RequestCreatePartyMessage) \
    ROW(118, ChangePartyLeader, ResponseChangePartyLeaderMessage, RequestChangePartyLeaderMessage) \
    ROW(119, ChangePartySetting, ResponseChangePartySettingMessage, RequestChangePartySettingMessage) \
    ROW(120, SendPartyInvitation, ResponseSendPartyInvitationMessage, RequestSendPartyInvitationMessage) \
    ROW(121, AcceptPartyInvitation, ResponseAcceptPartyInvitationMessage, RequestAcceptPartyInvitationMessage) \
    ROW(122, DeclinePartyInvitation, ResponseDeclinePartyInvitationMessage, RequestDeclinePartyInvitationMessage) \
    ROW(123, KickMemberFromParty, ResponseKickMemberFromPartyMessage, RequestKickMemberFromPartyMessage) \
    ROW(124, LeaveParty, ResponseLeavePartyMessage)

// Rows 127 and 169 use the same records for the guild's two messages, so only the id and the name
// say which one is set. Invitations (130 to 132) go from the guild to a character, and guild
// requests (161 to 163) from a character to the guild. Accepting the first names the guild and the
// inviter, accepting the second only the requester.
#define ORVANE_GUILD_REQUESTS(ROW) \
    ROW(125, CreateGuild, ResponseCreateGuildMessage, RequestCreateGuildMessage) \
    ROW(126, ChangeGuildLeader, ResponseChangeGuildLeaderMessage, RequestChangeGuildLeaderMessage) \
    ROW(127, ChangeGuildMessage, ResponseChangeGuildMessageMessage, RequestChangeGuildMessageMessage) \
    ROW(128, ChangeGuildRole, ResponseChangeGuildRoleMessage, RequestChangeGuildRoleMessage) \
    ROW(129, ChangeMemberGuildRole, ResponseChangeMemberGuildRoleMessage, RequestChangeMemberGuildRoleMessage) \
    ROW(130, SendGuildInvitation, ResponseSendGuildInvitationMessage, RequestSendGuildInvitationMessage) \
    ROW(131, AcceptGuildInvitation, ResponseAcceptGuildInvitationMessage, RequestAcceptGuildInvitationMessage) \
    ROW(132, DeclineGuildInvitation, ResponseDeclineGuildInvitationMessage, RequestDeclineGuildInvitationMessage) \
    ROW(133, KickMemberFromGuild, ResponseKickMemberFromGuildMessage, RequestKickMemberFromGuildMessage) \
    ROW(134, LeaveGuild, ResponseLeaveGuildMessage) \
    ROW(135, IncreaseGuildSkillLevel, ResponseIncreaseGuildSkillLevelMessage, RequestIncreaseGuildSkillLevelMessage) \
    ROW(161, SendGuildRequest, ResponseSendGuildRequestMessage, RequestSendGuildRequestMessage) \
    ROW(162, AcceptGuildRequest, ResponseAcceptGuildRequestMessage, RequestAcceptGuildRequestMessage) \
    ROW(163, DeclineGuildRequest, ResponseDeclineGuildRequestMessage, RequestDeclineGuildRequestMessage) \
    ROW(167, GetGuildRequests, ResponseGetGuildRequestsMessage) \
    ROW(168, FindGuilds, ResponseFindGuildsMessage, RequestFindGuildsMessage) \
    ROW(169, ChangeGuildMessage2, ResponseChangeGuildMessageMessage, RequestChangeGuildMessageMessage) \
    ROW(170, ChangeGuildOptions, ResponseChangeGuildOptionsMessage, RequestChangeGuildOptionsMessage) \
    ROW(171, ChangeGuildAutoAcceptRequests, ResponseChangeGuildAutoAcceptRequestsMessage, \
        RequestChangeGuildAutoAcceptRequestsMessage) \
    ROW(176, GetGuildInfo, ResponseGetGuildInfoMessage, RequestGetGuildInfoMessage) \
    ROW(179, GuildRequestNotification, ResponseGuildRequestNotificationMessage)

// GachaInfo is sent empty and returns the ids from which OpenGacha names one.
#define ORVANE_GACHA_REQUESTS(ROW) \
    ROW(174, GachaInfo, ResponseGachaInfoMessage) \
    ROW(175, OpenGacha, ResponseOpenGachaMessage, RequestOpenGachaMessage)

// AddFriend and SendFriendRequest are separate requests with separate records, though each holds a
// single character id. GetFriendRequests returns the characters who asked, while
// FriendRequestNotification returns only how many things wait.
#define ORVANE_FRIEND_REQUESTS(ROW) \
    ROW(136, FindCharacters, ResponseSocialCharacterListMessage, RequestFindCharactersMessage) \
    ROW(137, GetFriends, ResponseGetFriendsMessage) \
    ROW(138, AddFriend, ResponseAddFriendMessage, RequestAddFriendMessage) \
    ROW(139, RemoveFriend, ResponseRemoveFriendMessage, RequestRemoveFriendMessage) \
    ROW(158, SendFriendRequest, ResponseSendFriendRequestMessage, RequestSendFriendRequestMessage) \
    ROW(159, AcceptFriendRequest, ResponseAcceptFriendRequestMessage, RequestAcceptFriendRequestMessage) \
    ROW(160, DeclineFriendRequest, ResponseDeclineFriendRequestMessage, RequestDeclineFriendRequestMessage) \
    ROW(166, GetFriendRequests, ResponseGetFriendRequestsMessage) \
    ROW(178, FriendRequestNotification, ResponseFriendRequestNotificationMessage)

// The constants made from these rows all have one type, built from GoldRequest and CodeResponse.
// Passing the wrong one therefore still compiles, and the id decides which bank is meant and which
// way the gold goes.
#define ORVANE_BANK_REQUESTS(ROW) \
    ROW(140, DepositUserGold, ResponseDepositUserGoldMessage, RequestDepositUserGoldMessage) \
    ROW(141, WithdrawUserGold, ResponseWithdrawUserGoldMessage, RequestWithdrawUserGoldMessage) \
    ROW(142, DepositGuildGold, ResponseDepositGuildGoldMessage, RequestDepositGuildGoldMessage) \
    ROW(143, WithdrawGuildGold, ResponseWithdrawGuildGoldMessage, RequestWithdrawGuildGoldMessage)

// A group of one row, so that it can be expanded by itself like the others.
#define ORVANE_ONLINE_CHARACTER_REQUESTS(ROW) \
    ROW(177, GetOnlineCharacterData, ResponseGetOnlineCharacterDataMessage, RequestGetOnlineCharacterDataMessage)

// A new group must be added here too, or its requests get no constant in GameNetworkingConsts. The
// groups together use each id from 100 to 185 exactly once, so 186 is the next one free. Rows
// expand group by group and not by id: 108 is followed by 165.
#define ORVANE_ALL_REQUESTS(ROW) \
    ORVANE_CASH_SHOP_REQUESTS(ROW) \
    ORVANE_MAIL_REQUESTS(ROW) \
    ORVANE_STORAGE_REQUESTS(ROW) \
    ORVANE_CHARACTER_REQUESTS(ROW) \
    ORVANE_PROFILE_REQUESTS(ROW) \
    ORVANE_INVENTORY_REQUESTS(ROW) \
    ORVANE_PARTY_REQUESTS(ROW) \
    ORVANE_GUILD_REQUESTS(ROW) \
    ORVANE_GACHA_REQUESTS(ROW) \
    ORVANE_FRIEND_REQUESTS(ROW) \
    ORVANE_BANK_REQUESTS(ROW) \
    ORVANE_ONLINE_CHARACTER_REQUESTS(ROW)
// clang-format on
