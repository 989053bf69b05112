#pragma once

// Every request of the database service: ROW(id, handler, client operation, request record, response record). The
// handler bears the request's name, and its constant is Request followed by it; a response of EmptyMessage is the
// empty answer. The constants, the service's registration and handlers and the clients' operations are all made from
// these rows, so a new request is one row, its records and its handler.

// The operations of IDatabaseClient, in the order in which it declares them. It is not the order of the ids.
// clang-format off
#define ORVANE_DATABASE_CLIENT_REQUESTS(ROW) \
    ROW(1, ValidateUserLogin, ValidateUserLoginAsync, ValidateUserLoginReq, ValidateUserLoginResp) \
    ROW(2, ValidateAccessToken, ValidateAccessTokenAsync, ValidateAccessTokenReq, ValidateAccessTokenResp) \
    ROW(3, GetUserLevel, GetUserLevelAsync, GetUserLevelReq, GetUserLevelResp) \
    ROW(4, GetGold, GetGoldAsync, GetGoldReq, GoldResp) \
    ROW(5, ChangeGold, ChangeGoldAsync, ChangeGoldReq, GoldResp) \
    ROW(6, GetCash, GetCashAsync, GetCashReq, CashResp) \
    ROW(7, ChangeCash, ChangeCashAsync, ChangeCashReq, CashResp) \
    ROW(8, UpdateAccessToken, UpdateAccessTokenAsync, UpdateAccessTokenReq, EmptyMessage) \
    ROW(9, CreateUserLogin, CreateUserLoginAsync, CreateUserLoginReq, EmptyMessage) \
    ROW(10, FindUsername, FindUsernameAsync, FindUsernameReq, FindUsernameResp) \
    ROW(11, CreateCharacter, CreateCharacterAsync, CreateCharacterReq, CharacterResp) \
    ROW(12, ReadCharacter, ReadCharacterAsync, ReadCharacterReq, CharacterResp) \
    ROW(13, ReadCharacters, ReadCharactersAsync, ReadCharactersReq, CharactersResp) \
    ROW(14, UpdateCharacter, UpdateCharacterAsync, UpdateCharacterReq, CharacterResp) \
    ROW(15, DeleteCharacter, DeleteCharacterAsync, DeleteCharacterReq, EmptyMessage) \
    ROW(16, FindCharacterName, FindCharacterNameAsync, FindCharacterNameReq, FindCharacterNameResp) \
    ROW(17, FindCharacters, FindCharactersAsync, FindCharacterNameReq, SocialCharactersResp) \
    ROW(18, CreateFriend, CreateFriendAsync, CreateFriendReq, EmptyMessage) \
    ROW(19, DeleteFriend, DeleteFriendAsync, DeleteFriendReq, EmptyMessage) \
    ROW(20, ReadFriends, ReadFriendsAsync, ReadFriendsReq, SocialCharactersResp) \
    ROW(21, CreateBuilding, CreateBuildingAsync, CreateBuildingReq, BuildingResp) \
    ROW(22, UpdateBuilding, UpdateBuildingAsync, UpdateBuildingReq, BuildingResp) \
    ROW(23, DeleteBuilding, DeleteBuildingAsync, DeleteBuildingReq, EmptyMessage) \
    ROW(24, ReadBuildings, ReadBuildingsAsync, ReadBuildingsReq, BuildingsResp) \
    ROW(25, CreateParty, CreatePartyAsync, CreatePartyReq, PartyResp) \
    ROW(26, UpdateParty, UpdatePartyAsync, UpdatePartyReq, PartyResp) \
    ROW(27, UpdatePartyLeader, UpdatePartyLeaderAsync, UpdatePartyLeaderReq, PartyResp) \
    ROW(28, DeleteParty, DeletePartyAsync, DeletePartyReq, EmptyMessage) \
    ROW(29, UpdateCharacterParty, UpdateCharacterPartyAsync, UpdateCharacterPartyReq, PartyResp) \
    ROW(30, ClearCharacterParty, ClearCharacterPartyAsync, ClearCharacterPartyReq, EmptyMessage) \
    ROW(31, ReadParty, ReadPartyAsync, ReadPartyReq, PartyResp) \
    ROW(32, CreateGuild, CreateGuildAsync, CreateGuildReq, GuildResp) \
    ROW(33, UpdateGuildLeader, UpdateGuildLeaderAsync, UpdateGuildLeaderReq, GuildResp) \
    ROW(34, UpdateGuildMessage, UpdateGuildMessageAsync, UpdateGuildMessageReq, GuildResp) \
    ROW(60, UpdateGuildMessage2, UpdateGuildMessage2Async, UpdateGuildMessageReq, GuildResp) \
    ROW(62, UpdateGuildOptions, UpdateGuildOptionsAsync, UpdateGuildOptionsReq, GuildResp) \
    ROW(67, UpdateGuildAutoAcceptRequests, UpdateGuildAutoAcceptRequestsAsync, UpdateGuildAutoAcceptRequestsReq, \
        GuildResp) \
    ROW(35, UpdateGuildRole, UpdateGuildRoleAsync, UpdateGuildRoleReq, GuildResp) \
    ROW(36, UpdateGuildMemberRole, UpdateGuildMemberRoleAsync, UpdateGuildMemberRoleReq, GuildResp) \
    ROW(37, DeleteGuild, DeleteGuildAsync, DeleteGuildReq, EmptyMessage) \
    ROW(38, UpdateCharacterGuild, UpdateCharacterGuildAsync, UpdateCharacterGuildReq, GuildResp) \
    ROW(39, ClearCharacterGuild, ClearCharacterGuildAsync, ClearCharacterGuildReq, EmptyMessage) \
    ROW(40, FindGuildName, FindGuildNameAsync, FindGuildNameReq, FindGuildNameResp) \
    ROW(41, ReadGuild, ReadGuildAsync, ReadGuildReq, GuildResp) \
    ROW(42, IncreaseGuildExp, IncreaseGuildExpAsync, IncreaseGuildExpReq, GuildResp) \
    ROW(43, AddGuildSkill, AddGuildSkillAsync, AddGuildSkillReq, GuildResp) \
    ROW(44, GetGuildGold, GetGuildGoldAsync, GetGuildGoldReq, GuildGoldResp) \
    ROW(45, ChangeGuildGold, ChangeGuildGoldAsync, ChangeGuildGoldReq, GuildGoldResp) \
    ROW(46, ReadStorageItems, ReadStorageItemsAsync, ReadStorageItemsReq, ReadStorageItemsResp) \
    ROW(47, UpdateStorageItems, UpdateStorageItemsAsync, UpdateStorageItemsReq, EmptyMessage) \
    ROW(52, MailList, MailListAsync, MailListReq, MailListResp) \
    ROW(53, UpdateReadMailState, UpdateReadMailStateAsync, UpdateReadMailStateReq, UpdateReadMailStateResp) \
    ROW(54, UpdateClaimMailItemsState, UpdateClaimMailItemsStateAsync, UpdateClaimMailItemsStateReq, \
        UpdateClaimMailItemsStateResp) \
    ROW(55, UpdateDeleteMailState, UpdateDeleteMailStateAsync, UpdateDeleteMailStateReq, UpdateDeleteMailStateResp) \
    ROW(56, SendMail, SendMailAsync, SendMailReq, SendMailResp) \
    ROW(57, GetMail, GetMailAsync, GetMailReq, GetMailResp) \
    ROW(58, GetIdByCharacterName, GetIdByCharacterNameAsync, GetIdByCharacterNameReq, GetIdByCharacterNameResp) \
    ROW(59, GetUserIdByCharacterName, GetUserIdByCharacterNameAsync, GetUserIdByCharacterNameReq, \
        GetUserIdByCharacterNameResp) \
    ROW(69, GetMailNotification, GetMailNotificationAsync, GetMailNotificationReq, GetMailNotificationResp) \
    ROW(70, GetUserUnbanTime, GetUserUnbanTimeAsync, GetUserUnbanTimeReq, GetUserUnbanTimeResp) \
    ROW(71, SetUserUnbanTimeByCharacterName, SetUserUnbanTimeByCharacterNameAsync, \
        SetUserUnbanTimeByCharacterNameReq, EmptyMessage) \
    ROW(72, SetCharacterUnmuteTimeByName, SetCharacterUnmuteTimeByNameAsync, SetCharacterUnmuteTimeByNameReq, \
        EmptyMessage) \
    ROW(73, GetSummonBuffs, GetSummonBuffsAsync, GetSummonBuffsReq, GetSummonBuffsResp) \
    ROW(74, SetSummonBuffs, SetSummonBuffsAsync, SetSummonBuffsReq, EmptyMessage) \
    ROW(75, ValidateEmailVerification, ValidateEmailVerificationAsync, ValidateEmailVerificationReq, \
        ValidateEmailVerificationResp) \
    ROW(76, FindEmail, FindEmailAsync, FindEmailReq, FindEmailResp) \
    ROW(77, GetFriendRequestNotification, GetFriendRequestNotificationAsync, GetFriendRequestNotificationReq, \
        GetFriendRequestNotificationResp) \
    ROW(78, UpdateUserCount, UpdateUserCount, UpdateUserCountReq, EmptyMessage) \
    ROW(85, UpdateCharacters, UpdateCharactersAsync, UpdateCharactersReq, CharactersResp)

// Requests that the service answers, setting a guild's score and rank, but that no client operation sends.
#define ORVANE_DATABASE_SERVICE_ONLY_REQUESTS(ROW) \
    ROW(61, UpdateGuildScore, , UpdateGuildScoreReq, GuildResp) \
    ROW(68, UpdateGuildRank, , UpdateGuildRankReq, GuildResp)

// Requests to join a guild, and the guild search: the operations of IGuildRequestDatabaseClient, in its order.
#define ORVANE_GUILD_REQUEST_DATABASE_REQUESTS(ROW) \
    ROW(79, CreateGuildRequest, CreateGuildRequestAsync, CreateGuildRequestReq, EmptyMessage) \
    ROW(80, AcceptGuildRequest, AcceptGuildRequestAsync, AcceptGuildRequestReq, GuildResp) \
    ROW(81, DeleteGuildRequest, DeleteGuildRequestAsync, DeleteGuildRequestReq, EmptyMessage) \
    ROW(82, ReadGuildRequests, ReadGuildRequestsAsync, ReadGuildRequestsReq, SocialCharactersResp) \
    ROW(83, GetGuildRequestNotification, GetGuildRequestNotificationAsync, GetGuildRequestNotificationReq, \
        GetGuildRequestNotificationResp) \
    ROW(84, FindGuilds, FindGuildsAsync, FindGuildsReq, FindGuildsResp)

// What a map server asks as a character comes and goes, each in one request in place of several above, so that a
// warp waits on the database as little as it can. The HTTP database API has no paths for them: its client makes the
// requests that they stand for, one after another.
#define ORVANE_MAP_DATABASE_REQUESTS(ROW) \
    ROW(86, ReadCharacterForPlay, ReadCharacterForPlayAsync, ReadCharacterForPlayReq, CharacterForPlayResp) \
    ROW(87, SaveCharacter, SaveCharacterAsync, SaveCharacterReq, CharacterResp)

// The 71 requests of IDatabaseClient's service.
#define ORVANE_DATABASE_REQUESTS(ROW) \
    ORVANE_DATABASE_CLIENT_REQUESTS(ROW) \
    ORVANE_DATABASE_SERVICE_ONLY_REQUESTS(ROW)

// Every request that the service answers.
#define ORVANE_ALL_DATABASE_REQUESTS(ROW) \
    ORVANE_DATABASE_REQUESTS(ROW) \
    ORVANE_GUILD_REQUEST_DATABASE_REQUESTS(ROW) \
    ORVANE_MAP_DATABASE_REQUESTS(ROW)
// clang-format on
