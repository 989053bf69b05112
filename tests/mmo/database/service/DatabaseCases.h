/*
 * Runs whole stories of accounts, characters, guilds, storages and mail against a database client
 * and checks each answer. A case builds its requests by hand or with Sample, calls the client's
 * asynchronous methods and passes each task to Await, which steps the world until the answer is
 * there. The steps of a case build on what earlier ones left in the store, so their order matters.
 * Each case makes users with names of its own, and a name already in the store is refused, so a
 * case needs a store in which it has not yet run. DATABASE_CASES lists the cases for the
 * parameterised tests.
 */
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "mmo/database/records/IDatabaseClient.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "records/entries/CharacterItem.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

// What every database client must do against a real back-end, whichever road it takes to it: the database service's
// own client and the REST client through an HTTP API over the same store run these same cases.

namespace Orvane::MMO::Testing {

/// A request of the type that the back-end can take, with what a record that must be sent needs.
template <class Request>
Request Sample() {
    // The fields are found by name at compile time, so one template serves any request type, and a
    // type without them just gets its defaults.
    Request request{};
    if constexpr (requires { request.CharacterData; }) {
        request.CharacterData = std::make_shared<PlayerCharacterData>();
        // The id and the name are fixed, so a caller that stores more than one character must set
        // its own, as the cases below do.
        request.CharacterData->SetId("sample");
        request.CharacterData->SetCharacterName("Sample");
    }
    // Gets another id and name than the first, since the two are stored as separate characters.
    if constexpr (requires { request.OtherCharacterData; }) {
        request.OtherCharacterData = std::make_shared<PlayerCharacterData>();
        request.OtherCharacterData->SetId("other-sample");
        request.OtherCharacterData->SetCharacterName("OtherSample");
    }
    // A default building is enough here: the pointer only must not be null, because a null record
    // cannot be written.
    if constexpr (requires { request.BuildingData; })
        request.BuildingData = std::make_shared<BuildingSaveData>();
    return request;
}

// Keeps only a reference, so the client must outlive this object. Nothing else is kept between
// calls; what the steps share lies in the store.
class DatabaseCases {
public:
    explicit DatabaseCases(IDatabaseClient& client) : client(client) {}

    /// Steps the world in real time until the task is over, and gives its result.
    template <class T>
    static T Await(Task<T> task, double seconds = 40) {
        // The steady clock does not jump when the system time is changed, so the limit stays the
        // real time asked for.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // A task that is already over skips the loop. Otherwise each turn sleeps 1 ms and steps
        // the world once by 0.001 s, because the answer is only taken in while the world is
        // stepped.
        while (task.IsRunning() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Orvane::Testing::EngineTest::Step(1, 0.001);
        }
        // Throws instead of using a fatal check, which cannot stand in a function that returns a
        // value. The exception ends the test, so no caller goes on with a missing result.
        if (task.IsRunning())
            throw std::runtime_error("The database did not answer in time");
        return task.Result();
    }

    /// A new user, logged in: its id.
    std::string MakeUser(const std::string& name) {
        // These checks are not fatal for the same reason: the function returns a string. After a
        // failure it still goes on and may give back an empty id.
        EXPECT_TRUE(Await(client.CreateUserLoginAsync({.Username = name, .Password = "secret", .Email = ""})).IsDone());
        const auto login = Await(client.ValidateUserLoginAsync({.Username = name, .Password = "secret"}));
        EXPECT_TRUE(login.IsDone());
        EXPECT_FALSE(login.Response.UserId.empty());
        return login.Response.UserId;
    }

    // Follows one user from login to deletion. The fatal checks guard the answers whose character
    // is used right after.
    void AccountsCharactersAndMoneyRoundTrip() {
        const std::string userId = MakeUser("Ada");
        // Names are compared without regard to case: "ADA" collides with "Ada", and the search for
        // "ada" below finds one.
        EXPECT_TRUE(Await(client.CreateUserLoginAsync({.Username = "ADA", .Password = "x", .Email = ""})).IsRefused());
        // A wrong password is not a refusal but an answer with an empty user id, so callers have
        // to look at the id.
        EXPECT_TRUE(
            Await(client.ValidateUserLoginAsync({.Username = "Ada", .Password = "wrong"})).Response.UserId.empty());
        EXPECT_EQ(Await(client.FindUsernameAsync({.Username = "ada"})).Response.FoundAmount, 1);

        EXPECT_TRUE(Await(client.UpdateAccessTokenAsync({.UserId = userId, .AccessToken = "token"})).IsDone());
        EXPECT_TRUE(Await(client.ValidateAccessTokenAsync({.UserId = userId, .AccessToken = "token"})).Response.IsPass);
        EXPECT_FALSE(
            Await(client.ValidateAccessTokenAsync({.UserId = userId, .AccessToken = "other"})).Response.IsPass);

        // 70 - 71 would leave -1, so the second change is refused, and the read after it must
        // still find 70.
        EXPECT_EQ(Await(client.ChangeGoldAsync({.UserId = userId, .ChangeAmount = 70})).Response.Gold, 70);
        EXPECT_TRUE(Await(client.ChangeGoldAsync({.UserId = userId, .ChangeAmount = -71})).IsRefused());
        EXPECT_EQ(Await(client.GetGoldAsync({.UserId = userId})).Response.Gold, 70);
        // Fills the cash to the largest 32-bit value. One more would overflow, so it must be
        // refused and not wrap to a negative sum.
        EXPECT_EQ(Await(client.ChangeCashAsync({.UserId = userId, .ChangeAmount = INT32_MAX})).Response.Cash,
                  INT32_MAX);
        EXPECT_TRUE(Await(client.ChangeCashAsync({.UserId = userId, .ChangeAmount = 1})).IsRefused());

        CreateCharacterReq create = Sample<CreateCharacterReq>();
        create.UserId = userId;
        create.CharacterData->SetId("ada-1");
        create.CharacterData->SetCharacterName("Adalind");
        create.CharacterData->SetLevel(3);
        const auto created = Await(client.CreateCharacterAsync(create));
        ASSERT_TRUE(created.IsDone());
        // The owner comes from the request's UserId; the character's own field was not set.
        EXPECT_EQ(created.Response.CharacterData->UserId(), userId);
        // The same request once more is refused, since its id and name are taken.
        EXPECT_TRUE(Await(client.CreateCharacterAsync(create)).IsRefused());

        auto changed = std::make_shared<PlayerCharacterData>();
        // Works on a copy, so the answer's own record keeps the values that were stored.
        CloneTo(*created.Response.CharacterData, *changed);
        changed->SetLevel(20);
        // An update must not move a character to another user. The foreign id is sent on purpose,
        // and the answer has to show the old owner.
        changed->SetUserId("someone else");
        const auto saved = Await(client.UpdateCharacterAsync({.CharacterData = changed}));
        ASSERT_TRUE(saved.IsDone());
        EXPECT_EQ(saved.Response.CharacterData->UserId(), userId);
        const auto read = Await(client.ReadCharacterAsync({.UserId = userId, .CharacterId = "ada-1"}));
        ASSERT_TRUE(read.IsDone());
        EXPECT_EQ(read.Response.CharacterData->Level(), 20);
        // The character exists, but a read under another user's id is refused.
        EXPECT_TRUE(Await(client.ReadCharacterAsync({.UserId = "nobody", .CharacterId = "ada-1"})).IsRefused());
        EXPECT_EQ(Await(client.ReadCharactersAsync({.UserId = userId})).Response.List.size(), 1u);
        EXPECT_EQ(Await(client.GetIdByCharacterNameAsync({.CharacterName = "adalind"})).Response.Id, "ada-1");

        // Two saved together, as a trade leaves them: both, or neither when one of them is unknown.
        create.CharacterData->SetId("ada-2");
        create.CharacterData->SetCharacterName("Adaline");
        ASSERT_TRUE(Await(client.CreateCharacterAsync(create)).IsDone());
        auto other = std::make_shared<PlayerCharacterData>();
        // The copy is taken from the request and was not given an owner here, so the check on
        // List[1] shows that the store supplies it.
        CloneTo(*create.CharacterData, *other);
        changed->SetGold(5);
        other->SetGold(6);
        const auto both = Await(client.UpdateCharactersAsync({.CharacterData = changed, .OtherCharacterData = other}));
        ASSERT_TRUE(both.IsDone());
        ASSERT_EQ(both.Response.List.size(), 2u);
        EXPECT_EQ(both.Response.List[1]->UserId(), userId);
        auto unknown = std::make_shared<PlayerCharacterData>();
        CloneTo(*other, *unknown);
        unknown->SetId("ada-unknown");
        // Gold 7 goes out together with a character that is not in the store. The whole update
        // must be refused, so the reads below still find 5 and 6 from the update before.
        changed->SetGold(7);
        EXPECT_TRUE(
            Await(client.UpdateCharactersAsync({.CharacterData = changed, .OtherCharacterData = unknown})).IsRefused());
        EXPECT_EQ(
            Await(client.ReadCharacterAsync({.UserId = userId, .CharacterId = "ada-1"})).Response.CharacterData->Gold(),
            5);
        EXPECT_EQ(
            Await(client.ReadCharacterAsync({.UserId = userId, .CharacterId = "ada-2"})).Response.CharacterData->Gold(),
            6);
        EXPECT_TRUE(Await(client.DeleteCharacterAsync({.UserId = userId, .CharacterId = "ada-2"})).IsDone());

        EXPECT_TRUE(Await(client.DeleteCharacterAsync({.UserId = userId, .CharacterId = "ada-1"})).IsDone());
        // After the deletion the name is free again and the id can no longer be read.
        EXPECT_EQ(Await(client.FindCharacterNameAsync({.CharacterName = "Adalind"})).Response.FoundAmount, 0);
        EXPECT_TRUE(Await(client.ReadCharacterAsync({.UserId = userId, .CharacterId = "ada-1"})).IsRefused());
    }

    // The first half makes a guild and levels it, the second half takes and gives back the hold on
    // a storage.
    void GuildsTakeTheGamesRolesAndStoragesHoldOneWriterAtATime() {
        const std::string userId = MakeUser("Bea");
        CreateCharacterReq create = Sample<CreateCharacterReq>();
        create.UserId = userId;
        create.CharacterData->SetId("bea-1");
        create.CharacterData->SetCharacterName("Beatrix");
        ASSERT_TRUE(Await(client.CreateCharacterAsync(create)).IsDone());

        const auto guild = Await(client.CreateGuildAsync({.GuildName = "Lanterns", .LeaderCharacterId = "bea-1"}));
        ASSERT_TRUE(guild.IsDone());
        ASSERT_TRUE(guild.Response.GuildData);
        // Compared with the static role list of DatabaseNetworkManager, not with a copy here. The
        // 6 below has to change along with that list.
        EXPECT_EQ(guild.Response.GuildData->GetRoles(), DatabaseNetworkManager::GuildMemberRoles());
        EXPECT_EQ(guild.Response.GuildData->GetRoles().size(), 6u);
        // Making the guild must also write its id into the leader's character, not only into the
        // guild.
        EXPECT_EQ(Await(client.ReadCharacterAsync({.UserId = userId, .CharacterId = "bea-1"}))
                      .Response.CharacterData->GuildId(),
                  guild.Response.GuildData->id);
        EXPECT_EQ(Await(client.FindGuildNameAsync({.GuildName = "LANTERNS"})).Response.FoundAmount, 1);
        // The back-end levels guilds by the game's own table, whose first step is 100.
        const auto levelled =
            Await(client.IncreaseGuildExpAsync({.GuildId = guild.Response.GuildData->id, .Exp = 150}));
        ASSERT_TRUE(levelled.IsDone());
        // 150 points pay for the first step of 100, which gives level 2 and leaves 150 - 100 = 50.
        EXPECT_EQ(levelled.Response.GuildData->level, 2);
        EXPECT_EQ(levelled.Response.GuildData->exp, 50);

        const ReadStorageItemsReq forUpdate{
            .StorageType = StorageType::Player, .StorageOwnerId = userId, .ReadForUpdate = true};
        // The first read for update takes the hold on the storage, so the second is refused while
        // it stands.
        EXPECT_TRUE(Await(client.ReadStorageItemsAsync(forUpdate)).IsDone());
        EXPECT_TRUE(Await(client.ReadStorageItemsAsync(forUpdate)).IsRefused());
        UpdateStorageItemsReq write{.StorageType = StorageType::Player, .StorageOwnerId = userId};
        write.StorageItems = {CharacterItem::Create(7, 1, 3), CharacterItem::CreateEmptySlot(),
                              CharacterItem::Create(8, 1, 1)};
        // The write goes through under the hold and ends it. The same write once more is refused,
        // because no hold is left.
        EXPECT_TRUE(Await(client.UpdateStorageItemsAsync(write)).IsDone());
        EXPECT_TRUE(Await(client.UpdateStorageItemsAsync(write)).IsRefused());
        const auto items =
            Await(client.ReadStorageItemsAsync({.StorageType = StorageType::Player, .StorageOwnerId = userId}));
        // This process has no game data, so its items travel as the slots that they fill.
        const auto ids = [](const std::vector<CharacterItemPtr>& list) {
            // Only ids are compared, in order, so a lost or moved slot shows, the empty one in the
            // middle included.
            std::vector<std::string> result;
            for (const CharacterItemPtr& item : list)
                result.push_back(item->id);
            return result;
        };
        EXPECT_EQ(ids(items.Response.StorageCharacterItems), ids(write.StorageItems));
    }

    // Looks at two levels: IsDone() tells that the database answered, Response.Error tells how the
    // mail fared. An unknown receiver or a forbidden step is of the second kind.
    void MailOutcomesAreAnswersNotFailures() {
        const std::string sender = MakeUser("Cid");
        const std::string receiver = MakeUser("Dot");
        Mail mail;
        mail.senderId = sender;
        mail.title = "Hello";
        mail.gold = 5;
        EXPECT_EQ(Await(client.SendMailAsync({.ReceiverId = "nobody", .Mail = mail})).Response.Error,
                  UITextKeys::UI_ERROR_MAIL_SEND_NO_RECEIVER);
        const auto sent = Await(client.SendMailAsync({.ReceiverId = receiver, .Mail = mail}));
        EXPECT_TRUE(sent.IsDone());
        EXPECT_EQ(sent.Response.Error, UITextKeys::NONE);
        const auto list = Await(client.MailListAsync({.UserId = receiver, .OnlyNewMails = false}));
        // Must stop here on another count, since the next line takes the first entry. Its id is
        // used by the steps that follow.
        ASSERT_EQ(list.Response.List.size(), 1u);
        const std::string mailId = list.Response.List[0].id;
        EXPECT_EQ(Await(client.GetMailNotificationAsync({.UserId = receiver})).Response.NotificationCount, 1);

        // The mail still holds 5 gold, so it cannot be deleted before it is claimed. The request
        // is done, but its Error is set.
        const auto deleteEarly = Await(client.UpdateDeleteMailStateAsync({.MailId = mailId, .UserId = receiver}));
        EXPECT_TRUE(deleteEarly.IsDone());
        EXPECT_NE(deleteEarly.Response.Error, UITextKeys::NONE);
        const auto claim = Await(client.UpdateClaimMailItemsStateAsync({.MailId = mailId, .UserId = receiver}));
        EXPECT_EQ(claim.Response.Error, UITextKeys::NONE);
        EXPECT_TRUE(claim.Response.Mail.isClaim);
        // A second claim is turned down, so the gold is paid out once. With the claim made, the
        // deletion below succeeds.
        EXPECT_NE(Await(client.UpdateClaimMailItemsStateAsync({.MailId = mailId, .UserId = receiver})).Response.Error,
                  UITextKeys::NONE);
        EXPECT_EQ(Await(client.UpdateDeleteMailStateAsync({.MailId = mailId, .UserId = receiver})).Response.Error,
                  UITextKeys::NONE);
    }

    // Set once by the constructor and not owned.
    IDatabaseClient& client;
};

/// Each case by its name, for a parameterised test of every client.
struct DatabaseCase {
    const char* name;
    // A pointer to a member function, so a test makes a DatabaseCases for its own client and calls
    // the case on that object.
    void (DatabaseCases::*run)();
};

// A new case runs only once it is entered here. Being inline, the table can stand in a header that
// several test sources include.
inline constexpr DatabaseCase DATABASE_CASES[] = {
    {"AccountsCharactersAndMoneyRoundTrip", &DatabaseCases::AccountsCharactersAndMoneyRoundTrip},
    {"GuildsTakeTheGamesRolesAndStoragesHoldOneWriterAtATime",
     &DatabaseCases::GuildsTakeTheGamesRolesAndStoragesHoldOneWriterAtATime},
    {"MailOutcomesAreAnswersNotFailures", &DatabaseCases::MailOutcomesAreAnswersNotFailures},
};

} // namespace Orvane::MMO::Testing
