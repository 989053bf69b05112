#include "mmo/servers/map/CharacterSession.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"

#include "records/PlayerCharacterData.h"
#include "support/EngineTest.h"

#include <deque>
#include <set>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::EngineTest;

/// What the scripted store does with the next request: answers it as done or refused, stores it and leaves the
/// answer unknown, as when a connection is lost right after the commit, or holds it until it is let go.
enum class Answer { Done, Refused, StoredButUnknown, Held };

/// A store whose saves answer as the script says; a request that the script does not name is done. It keeps each
/// request that it has stored once, by the record that the request carries, as a store that knows an operation by
/// its id does: a request sent again is the same request, and changes nothing twice.
class ScriptedDatabase : public IDatabaseClient, public Engine::Referable {
public:
    std::deque<Answer> script;
    bool isReachable = true;
    bool isReleased = false;
    /// Every request, by kind, in the order sent.
    std::vector<std::string> sent;
    /// The characters stored, each snapshot once, in the order stored.
    std::vector<PlayerCharacterDataPtr> stored;
    /// The fence of each save of one character that reached the store, sent again ones included.
    std::vector<CharacterFence> fences;
    int jointStores = 0;
    /// The bank's gold, changed once by each change stored.
    int32_t bank = 0;

    bool IsReachable() const override { return isReachable; }

#define ORVANE_TEST_SCRIPTED_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                             \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        sent.push_back(#name);                                                                                         \
        const Answer answer = Next();                                                                                  \
        if (answer == Answer::Held) {                                                                                  \
            while (!isReleased) {                                                                                      \
                co_await Engine::NextFrame();                                                                          \
            }                                                                                                          \
        }                                                                                                              \
        DatabaseApiResultOf<ResponseRecord> reply;                                                                     \
        if (answer == Answer::Refused) {                                                                               \
            reply.Outcome = DatabaseOutcome::Refused;                                                                  \
            co_return reply;                                                                                           \
        }                                                                                                              \
        Store(request);                                                                                                \
        reply.Outcome = answer == Answer::StoredButUnknown ? DatabaseOutcome::Unknown : DatabaseOutcome::Done;         \
        co_return reply;                                                                                               \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_TEST_SCRIPTED_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_TEST_SCRIPTED_OPERATION)
#undef ORVANE_TEST_SCRIPTED_OPERATION

    int Sent(const std::string& kind) const { return static_cast<int>(std::ranges::count(sent, kind)); }
    /// The saves of one character, with its summons' buffs or without.
    int Saves() const { return Sent("UpdateCharacter") + Sent("SaveCharacter"); }

private:
    Answer Next() {
        if (script.empty()) {
            return Answer::Done;
        }
        const Answer answer = script.front();
        script.pop_front();
        return answer;
    }

    template <class Request>
    void Store(const Request& request) {
        if constexpr (std::is_same_v<Request, UpdateCharacterReq> || std::is_same_v<Request, SaveCharacterReq>) {
            fences.push_back(request.Fence);
            if (_seen.insert(request.CharacterData).second) {
                stored.push_back(request.CharacterData);
            }
        } else if constexpr (std::is_same_v<Request, UpdateCharactersReq>) {
            if (_seen.insert(request.CharacterData).second) {
                ++jointStores;
            }
        } else if constexpr (std::is_same_v<Request, ChangeGoldReq>) {
            if (_seen.insert(request.Snapshot.CharacterData).second) {
                bank += request.ChangeAmount;
                stored.push_back(request.Snapshot.CharacterData);
            }
        }
    }

    /// Held, so that no later record takes the place of one that was stored.
    std::set<std::shared_ptr<const void>> _seen;
};

PlayerCharacterDataPtr Snapshot(const std::string& id, int32_t gold) {
    auto character = std::make_shared<PlayerCharacterData>();
    character->SetId(id);
    character->SetGold(gold);
    return character;
}

class Sessions : public EngineTest {
public:
    ScriptedDatabase database;
    CharacterSessions sessions{[this]() -> IDatabaseClient* { return &database; }};

    /// The wait's outcome once it has ended; none if it has not ended within that much game time.
    static std::optional<DatabaseOutcome> Ended(const Task<DatabaseOutcome>& wait, double seconds = 60) {
        if (!StepUntil([&] { return !wait.IsRunning(); }, seconds)) {
            return std::nullopt;
        }
        return wait.Result();
    }
};

TEST_F(Sessions, AnOperationIsSentAgainAsItIsUntilTheStoreAnswersAndItsEffectHappensOnce) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    const struct {
        std::vector<Answer> script;
        DatabaseOutcome outcome;
        int sends;
        size_t stored;
    } cases[] = {
        {{Answer::Done}, DatabaseOutcome::Done, 1, 1},
        {{Answer::Refused}, DatabaseOutcome::Refused, 1, 0},
        {{Answer::StoredButUnknown, Answer::StoredButUnknown, Answer::StoredButUnknown, Answer::Done},
         DatabaseOutcome::Done,
         4,
         1},
        {{Answer::StoredButUnknown, Answer::Refused}, DatabaseOutcome::Refused, 2, 1},
    };
    for (const auto& each : cases) {
        database.script.assign(each.script.begin(), each.script.end());
        database.sent.clear();
        database.stored.clear();
        const PlayerCharacterDataPtr snapshot = Snapshot("ada-1", 70);
        const auto outcome = Ended(ada.Save(snapshot, std::nullopt));
        const std::string what = testing::PrintToString(each.sends) + " sends";
        EXPECT_EQ(outcome, each.outcome) << what;
        EXPECT_EQ(database.Sent("UpdateCharacter"), each.sends) << what;
        ASSERT_EQ(database.stored.size(), each.stored) << what;
        if (each.stored) {
            EXPECT_EQ(database.stored[0], snapshot) << "the same request each time";
        }
        EXPECT_FALSE(ada.IsBusy());
    }
    // With the summons' buffs, a save is one request, which the store keeps whole or refuses whole.
    database.sent.clear();
    database.script = {Answer::Refused};
    EXPECT_EQ(Ended(ada.Save(Snapshot("ada-1", 1), std::vector<CharacterBuffPtr>{})), DatabaseOutcome::Refused);
    EXPECT_EQ(database.sent, std::vector<std::string>{"SaveCharacter"});
}

TEST_F(Sessions, FiveAutosavesDuringOneInFlightGiveOneMoreSaveOfTheNewestSnapshot) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    database.script = {Answer::Held};
    ada.AutoSave(Snapshot("ada-1", 1), {});
    ASSERT_TRUE(StepUntil([&] { return database.Saves() == 1; }));
    PlayerCharacterDataPtr newest;
    for (int32_t gold = 2; gold <= 6; ++gold) {
        newest = Snapshot("ada-1", gold);
        ada.AutoSave(newest, {});
        Step();
    }
    database.isReleased = true;
    ASSERT_TRUE(StepUntil([&] { return !ada.IsBusy(); }));
    EXPECT_EQ(database.Saves(), 2);
    ASSERT_EQ(database.stored.size(), 2u);
    EXPECT_EQ(database.stored[0]->Gold(), 1);
    EXPECT_EQ(database.stored[1], newest);
    // The summons' buffs go with the character, in the same request, and only while they are not stored already.
    EXPECT_EQ(database.Sent("SetSummonBuffs"), 0);
    EXPECT_EQ(database.Sent("SaveCharacter"), 1);
    ada.AutoSave(Snapshot("ada-1", 7), {std::make_shared<CharacterBuff>()});
    ASSERT_TRUE(StepUntil([&] { return !ada.IsBusy(); }));
    EXPECT_EQ(database.Sent("SaveCharacter"), 2);
    ada.AutoSave(Snapshot("ada-1", 8), {std::make_shared<CharacterBuff>()});
    ASSERT_TRUE(StepUntil([&] { return !ada.IsBusy(); }));
    EXPECT_EQ(database.Sent("SaveCharacter"), 2);
    EXPECT_EQ(database.Saves(), 4);

    // An autosave does not fold into one that waits behind another operation: that one's snapshot is older.
    database.isReleased = false;
    database.script = {Answer::Held};
    database.stored.clear();
    ada.AutoSave(Snapshot("ada-1", 10), {});
    ASSERT_TRUE(StepUntil([&] { return database.Saves() == 5; }));
    ada.AutoSave(Snapshot("ada-1", 11), {});
    const auto save = ada.Save(Snapshot("ada-1", 12), std::nullopt);
    ada.AutoSave(Snapshot("ada-1", 13), {});
    ada.AutoSave(Snapshot("ada-1", 14), {});
    database.isReleased = true;
    EXPECT_EQ(Ended(save), DatabaseOutcome::Done);
    ASSERT_TRUE(StepUntil([&] { return !ada.IsBusy(); }));
    std::vector<int32_t> golds;
    for (const PlayerCharacterDataPtr& character : database.stored) {
        golds.push_back(character->Gold());
    }
    EXPECT_EQ(golds, (std::vector<int32_t>{10, 11, 12, 14}));
}

TEST_F(Sessions, ASaveWhileTheServiceIsDownStaysPendingAndIsSentOnceItIsBack) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    database.isReachable = false;
    const auto save = ada.Save(Snapshot("ada-1", 5), std::vector<CharacterBuffPtr>{});
    EXPECT_EQ(Ended(save, 60), std::nullopt) << "a save was given up while the service was down";
    EXPECT_TRUE(ada.IsBusy());
    EXPECT_TRUE(database.sent.empty()) << "nothing goes to a service that cannot be reached";
    // Back, and answering unknown for a while: still pending, and never refused on a guess.
    database.isReachable = true;
    database.script = {Answer::StoredButUnknown, Answer::StoredButUnknown};
    EXPECT_EQ(Ended(save), DatabaseOutcome::Done);
    EXPECT_EQ(database.Sent("SaveCharacter"), 3);
    EXPECT_EQ(database.stored.size(), 1u);
    EXPECT_FALSE(ada.IsBusy());
}

TEST_F(Sessions, AWriteThatMayHaveBeenDoneWaitsForTheNextStoreWhenItsStoreGoes) {
    // The store answers unknown and then goes, or goes while the answer is awaited: the write may have been done, so
    // it is neither refused (which would give a fare back) nor taken as another server's hold.
    const struct {
        const char* name;
        Answer first;
    } cases[] = {{"answered unknown, then gone", Answer::StoredButUnknown}, {"gone while awaited", Answer::Held}};
    for (const auto& [name, first] : cases) {
        SCOPED_TRACE(name);
        auto gone = std::make_unique<ScriptedDatabase>();
        gone->script = {first, first};
        ScriptedDatabase next;
        IDatabaseClient* current = gone.get();
        CharacterSessions registry{[&]() -> IDatabaseClient* { return current; }};
        CharacterSession& ada = registry.Open("ada-1", "ada");
        ada.HoldFence(3);
        const PlayerCharacterDataPtr snapshot = Snapshot("ada-1", 9);
        const PlayerCharacterDataPtr mailed = Snapshot("ada-1", 10);
        const auto save = ada.Save(snapshot, std::nullopt);
        const auto mail = SendUntilAnswered(
            [&]() -> IDatabaseClient* { return current; },
            StepOf(UpdateCharacterReq{.CharacterData = mailed}, &IDatabaseClient::UpdateCharacterAsync),
            "store a mail");
        ASSERT_TRUE(StepUntil([&] { return gone->Saves() == 2; }));
        current = nullptr;
        gone.reset();
        EXPECT_EQ(Ended(save, 10), std::nullopt) << "given up while it may have been done";
        EXPECT_EQ(Ended(mail, 1), std::nullopt) << "given up while it may have been done";
        EXPECT_FALSE(ada.IsFencedOut());
        EXPECT_TRUE(ada.IsBusy());

        current = &next;
        EXPECT_EQ(Ended(save), DatabaseOutcome::Done);
        EXPECT_EQ(Ended(mail), DatabaseOutcome::Done);
        EXPECT_EQ(next.Saves(), 2);
        EXPECT_EQ(std::ranges::count(next.fences, CharacterFence{3, 1}), 1) << "the same request, under its fence";
        EXPECT_EQ(std::ranges::count(next.stored, snapshot), 1) << "the same request";
        EXPECT_EQ(std::ranges::count(next.stored, mailed), 1) << "the same request";
        EXPECT_FALSE(ada.IsFencedOut());
        registry.Clear();
    }

    // With no store from the start nothing is sent, so nothing happened: refused, and no sign of another's hold.
    CharacterSessions storeless{[]() -> IDatabaseClient* { return nullptr; }};
    CharacterSession& bo = storeless.Open("bo-1", "bo");
    bo.HoldFence(4);
    EXPECT_EQ(Ended(bo.Save(Snapshot("bo-1", 1), std::nullopt)), DatabaseOutcome::Refused);
    EXPECT_FALSE(bo.IsFencedOut());
}

TEST_F(Sessions, WritesCarryTheHoldsFenceInTheirOrderAndARefusalUnderItEndsThem) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    ada.HoldFence(7);
    EXPECT_EQ(Ended(ada.Save(Snapshot("ada-1", 1), std::nullopt)), DatabaseOutcome::Done);
    ada.AutoSave(Snapshot("ada-1", 2), {});
    ASSERT_TRUE(StepUntil([&] { return !ada.IsBusy(); }));
    // Sent again, a save carries the fence that it began with.
    database.script = {Answer::StoredButUnknown};
    EXPECT_EQ(Ended(ada.SaveAtItsTurn(Snapshot("ada-1", 3))), DatabaseOutcome::Done);
    EXPECT_EQ(database.fences, (std::vector<CharacterFence>{{7, 1}, {7, 2}, {7, 3}, {7, 3}}));
    EXPECT_FALSE(ada.IsFencedOut());

    // Another server has read the character for play: the store refuses the write, and nothing is sent after it.
    database.script = {Answer::Refused};
    EXPECT_EQ(Ended(ada.Save(Snapshot("ada-1", 4), std::nullopt)), DatabaseOutcome::Refused);
    EXPECT_TRUE(ada.IsFencedOut());
    const size_t sends = database.sent.size();
    EXPECT_EQ(Ended(ada.Save(Snapshot("ada-1", 5), std::vector<CharacterBuffPtr>{})), DatabaseOutcome::Refused);
    ada.AutoSave(Snapshot("ada-1", 6), {});
    ASSERT_TRUE(StepUntil([&] { return !ada.IsBusy(); }));
    EXPECT_EQ(database.sent.size(), sends);

    // Without a hold, a write is not fenced, and its refusal says nothing of who holds the character.
    CharacterSession& bo = sessions.Open("bo-1", "bo");
    database.script = {Answer::Refused};
    EXPECT_EQ(Ended(bo.Save(Snapshot("bo-1", 1), std::nullopt)), DatabaseOutcome::Refused);
    EXPECT_FALSE(bo.IsFencedOut());
    EXPECT_EQ(Ended(bo.Save(Snapshot("bo-1", 2), std::nullopt)), DatabaseOutcome::Done);
    EXPECT_TRUE(database.fences.back().IsNone());
}

/// A trade between the two sessions that stores both characters as they are given, in one request.
Task<DatabaseOutcome> Trade(CharacterSession& from, CharacterSession& to, PlayerCharacterDataPtr one,
                            PlayerCharacterDataPtr other) {
    return CharacterSession::SubmitTogether(from, to, "trade", [one, other] {
        return std::vector{StepOf(UpdateCharactersReq{.CharacterData = one, .OtherCharacterData = other},
                                  &IDatabaseClient::UpdateCharactersAsync)};
    });
}

TEST_F(Sessions, ATradeIsOneOperationOnBothSessionsAfterWhatEitherHadQueued) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    CharacterSession& bo = sessions.Open("bo-1", "bo");
    database.script = {Answer::Held};
    const auto adaSave = ada.Save(Snapshot("ada-1", 1), std::nullopt);
    ASSERT_TRUE(StepUntil([&] { return database.Sent("UpdateCharacter") == 1; }));
    const PlayerCharacterDataPtr adaAfter = Snapshot("ada-1", 2);
    const PlayerCharacterDataPtr boAfter = Snapshot("bo-1", 3);
    // Submitted from the side with the later id: it is still taken in id order, and run once.
    database.script.push_back(Answer::StoredButUnknown);
    const auto trade = Trade(bo, ada, adaAfter, boAfter);
    const auto boSave = bo.Save(Snapshot("bo-1", 4), std::nullopt);
    EXPECT_TRUE(bo.IsBusyTogether());
    for (int frame = 0; frame < 20; ++frame) {
        Step();
    }
    EXPECT_EQ(database.Sent("UpdateCharacters"), 0) << "the trade went before ada's save in flight";
    EXPECT_EQ(database.Sent("UpdateCharacter"), 1) << "bo's later save went before the trade";
    database.isReleased = true;
    EXPECT_EQ(Ended(trade), DatabaseOutcome::Done);
    EXPECT_EQ(Ended(boSave), DatabaseOutcome::Done);
    EXPECT_EQ(database.jointStores, 1);
    EXPECT_EQ(Ended(adaSave), DatabaseOutcome::Done);
    EXPECT_EQ(database.sent,
              (std::vector<std::string>{"UpdateCharacter", "UpdateCharacters", "UpdateCharacters", "UpdateCharacter"}));
    EXPECT_FALSE(ada.IsBusy() || bo.IsBusy());

    // A refused trade is refused whole.
    database.script = {Answer::Refused};
    EXPECT_EQ(Ended(Trade(ada, bo, Snapshot("ada-1", 9), boAfter)), DatabaseOutcome::Refused);
    EXPECT_EQ(database.jointStores, 1);
}

/// A deposit of ten gold as the handlers make it: built at its turn from the character as it then is, stored with it,
/// and given to the character once done.
Task<Stored<GoldResp>> Deposit(CharacterSession& session) {
    return MMOServerRequestHandlers::Store<ChangeGoldReq, GoldResp>(
        Ref<CharacterSession>(&session), "deposit",
        [](const IPlayerCharacterData& now, CharacterFence fence) -> std::variant<ChangeGoldReq, UITextKeys> {
            if (now.Gold() < 10) {
                return UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD_TO_DEPOSIT;
            }
            PlayerCharacterDataPtr left = MMOServerRequestHandlers::CopyOf(now);
            left->SetGold(now.Gold() - 10);
            return ChangeGoldReq{.UserId = "ada",
                                 .ChangeAmount = 10,
                                 .OpId = OperationId::Make(),
                                 .Snapshot = {.CharacterData = left, .Fence = fence}};
        },
        &IDatabaseClient::ChangeGoldAsync,
        [](IPlayerCharacterData& live, const GoldResp&, const HoldingsChange& change) { change.ApplyTo(live); });
}

TEST_F(Sessions, AMoneyMoveIsMadeOnceWhateverTheStoreAnswersAndALateOneIsToldInProgress) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    ada.HoldFence(3);
    const PlayerCharacterDataPtr live = Snapshot("ada-1", 100);
    ada.StartPlayingRecord(live);
    const struct {
        const char* what;
        std::vector<Answer> script;
        DatabaseOutcome outcome;
        int32_t carried;
        int32_t bank;
        int sends;
        /// Saves of the character as it is, which follow a refusal only.
        int saves;
    } cases[] = {
        {"done", {Answer::Done}, DatabaseOutcome::Done, 90, 10, 1, 0},
        {"refused", {Answer::Refused}, DatabaseOutcome::Refused, 90, 10, 1, 1},
        {"unknown four times",
         {Answer::StoredButUnknown, Answer::StoredButUnknown, Answer::StoredButUnknown, Answer::StoredButUnknown,
          Answer::Done},
         DatabaseOutcome::Done,
         80,
         20,
         5,
         0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        database.script.assign(each.script.begin(), each.script.end());
        database.sent.clear();
        const auto deposit = Deposit(ada);
        ASSERT_TRUE(StepUntil([&] { return !deposit.IsRunning(); }, 60));
        EXPECT_EQ(deposit.Result().outcome, each.outcome);
        EXPECT_EQ(live->Gold(), each.carried);
        EXPECT_EQ(database.bank, each.bank);
        EXPECT_EQ(database.Sent("ChangeGold"), each.sends);
        EXPECT_EQ(database.stored.back()->Gold(), each.bank == 20 ? 80 : 90) << "stored as the move leaves it";
        ASSERT_TRUE(StepUntil([&] { return !ada.IsBusy(); }));
        EXPECT_EQ(database.Saves(), each.saves);
    }
    EXPECT_FALSE(ada.IsFencedOut()) << "the save after the refusal was stored: a rule refused the move";
    ASSERT_EQ(database.stored.size(), 3u) << "a refused move stored nothing but the character as it was";

    // A request that is late tells its player once, and then ends with its real outcome.
    int told = 0;
    const auto depositOfOne = [&] {
        return ada.Submit(
            "deposit",
            [] {
                return std::vector{StepOf(ChangeGoldReq{.UserId = "ada",
                                                        .ChangeAmount = 1,
                                                        .Snapshot = {.CharacterData = Snapshot("ada-1", 0)}},
                                          &IDatabaseClient::ChangeGoldAsync)};
            },
            [&] { ++told; });
    };
    database.script = {Answer::StoredButUnknown, Answer::StoredButUnknown, Answer::StoredButUnknown,
                       Answer::StoredButUnknown, Answer::Done};
    EXPECT_EQ(Ended(depositOfOne()), DatabaseOutcome::Done);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Ended(depositOfOne()), DatabaseOutcome::Done);
    StepSeconds(5);
    EXPECT_EQ(told, 1) << "told of a request that was not late";
    EXPECT_EQ(database.bank, 22);

    // A store that never answers: the move waits, and nothing is given on a guess.
    database.sent.clear();
    database.isReleased = false;
    database.script = {Answer::Held};
    const auto held = Deposit(ada);
    EXPECT_FALSE(StepUntil([&] { return !held.IsRunning(); }, 30));
    EXPECT_EQ(live->Gold(), 80);
    EXPECT_EQ(database.Sent("ChangeGold"), 1);
    database.isReleased = true;
    ASSERT_TRUE(StepUntil([&] { return !held.IsRunning(); }, 10));
    EXPECT_TRUE(held.Result().IsDone());
    EXPECT_EQ(live->Gold(), 70);
    EXPECT_EQ(database.bank, 32);

    // Once it cannot pay, nothing is sent.
    live->SetGold(5);
    database.sent.clear();
    const auto broke = Deposit(ada);
    ASSERT_TRUE(StepUntil([&] { return !broke.IsRunning(); }));
    EXPECT_EQ(broke.Result().refusal, UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD_TO_DEPOSIT);
    EXPECT_TRUE(database.sent.empty());
}

TEST_F(Sessions, AMoneyMoveRefusedForTheHoldEndsTheWritesAsARefusedSaveDoes) {
    const struct {
        const char* what;
        bool isHeld;
        std::vector<Answer> script;
        int saves;
        bool isFencedOut;
    } cases[] = {
        {"refused by a rule", true, {Answer::Refused, Answer::Done}, 1, false},
        {"refused for the hold", true, {Answer::Refused, Answer::Refused}, 1, true},
        {"refused without a hold", false, {Answer::Refused}, 0, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        CharacterSession& ada = sessions.Open("ada-1", "ada");
        if (each.isHeld) {
            ada.HoldFence(3);
        }
        const PlayerCharacterDataPtr live = Snapshot("ada-1", 100);
        ada.StartPlayingRecord(live);
        database.script.assign(each.script.begin(), each.script.end());
        database.sent.clear();
        database.fences.clear();
        const auto deposit = Deposit(ada);
        ASSERT_TRUE(StepUntil([&] { return !deposit.IsRunning() && !ada.IsBusy(); }));
        EXPECT_EQ(deposit.Result().outcome, DatabaseOutcome::Refused);
        EXPECT_EQ(live->Gold(), 100);
        EXPECT_EQ(database.Saves(), each.saves);
        EXPECT_EQ(ada.IsFencedOut(), each.isFencedOut);
        if (each.saves && !each.isFencedOut) {
            EXPECT_EQ(database.fences, (std::vector<CharacterFence>{{3, 2}})) << "the save comes under the hold";
        }
        // Fenced out, the session sends nothing more of the character.
        const size_t sends = database.sent.size();
        const auto next = Deposit(ada);
        ASSERT_TRUE(StepUntil([&] { return !next.IsRunning() && !ada.IsBusy(); }));
        EXPECT_EQ(database.sent.size() > sends, !each.isFencedOut);
        sessions.Close(ada);
        sessions.Sweep();
    }
}

TEST_F(Sessions, AWaitForTheRequestsUnderWayEndsWithThemOrAtItsBound) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    ada.BeginRequest();
    const Task<bool> bounded = ada.RequestsEnded(0.2);
    const Task<bool> waiting = ada.RequestsEnded(30);
    ASSERT_TRUE(StepUntil([&] { return !bounded.IsRunning(); }));
    EXPECT_FALSE(bounded.Result()) << "the request is still under way";
    EXPECT_TRUE(waiting.IsRunning());
    ada.EndRequest();
    ASSERT_TRUE(StepUntil([&] { return !waiting.IsRunning(); }));
    EXPECT_TRUE(waiting.Result());
}

TEST_F(Sessions, ACharacterIsFoundByTheSessionPastItsExpectation) {
    CharacterSession& leaving = sessions.Open("ada-1", "ada");
    leaving.Expect(4, {.connectionId = 4, .userId = "ada", .selectCharacterId = "ada-1"});
    leaving.StartPlaying(nullptr);
    leaving.PlayerLeft(0, {});
    leaving.BeginFinalSave();
    CharacterSession& coming = sessions.Open("ada-1", "ada");
    coming.Expect(9, {.connectionId = 9, .userId = "ada", .selectCharacterId = "ada-1"});
    EXPECT_EQ(sessions.OfCharacter("ada-1"), &leaving);
    EXPECT_EQ(sessions.ExpectedOf("ada-1", "ada"), &coming);
    EXPECT_EQ(sessions.OfConnection(4), nullptr) << "its player has gone";
    EXPECT_EQ(sessions.OfConnection(9), &coming);
    sessions.Close(leaving);
    coming.BeginLoading();
    EXPECT_EQ(sessions.OfCharacter("ada-1"), &coming);
    EXPECT_EQ(sessions.All().size(), 1u);

    // A character played by its record is found by the very record, until its session is closed; a copy of it is not.
    const PlayerCharacterDataPtr record = Snapshot("ada-1", 100);
    EXPECT_EQ(CharacterSessions::Playing(*record), nullptr);
    coming.StartPlayingRecord(record);
    EXPECT_EQ(CharacterSessions::Playing(*record), &coming);
    EXPECT_EQ(CharacterSessions::Playing(*Snapshot("ada-1", 100)), nullptr);
    sessions.Close(coming);
    EXPECT_EQ(CharacterSessions::Playing(*record), nullptr);
}

TEST_F(Sessions, ASessionGoesFromItsExpectationToItsLastSaveThroughItsOwnOperations) {
    using enum CharacterSessionState;
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    ada.Expect(4, {.connectionId = 4, .userId = "ada", .selectCharacterId = "ada-1"});
    ada.BeginJoining();
    EXPECT_TRUE(ada.IsJoining());
    EXPECT_EQ(ada.GetState(), Expected);
    ada.BeginLoading();
    ada.EndLogin();
    EXPECT_FALSE(ada.PendingSpawn());
    ada.StartPlaying(nullptr);
    EXPECT_EQ(std::pair(ada.GetState(), ada.IsJoining()), std::pair(Playing, false));
    // The player goes while the character is on its way: it lingers once the trip has failed.
    ada.BeginMoving();
    ada.PlayerLeft(30, {});
    EXPECT_EQ(std::pair(ada.GetState(), ada.IsPlayerGone()), std::pair(Moving, true));
    EXPECT_EQ(sessions.OfConnection(4), nullptr) << "its player has gone";
    ada.EndMoving();
    EXPECT_EQ(ada.GetState(), Lingering);
    const double now = Engine::Time::UnscaledNow();
    EXPECT_FALSE(ada.IsDueToDespawn(now));
    ada.EndLingerNow();
    EXPECT_TRUE(ada.IsDueToDespawn(now));
    ada.BeginFinalSave();
    EXPECT_FALSE(ada.IsDueToDespawn(now));

    // On an instance, a try to enter that came to nothing leaves the way in open for the next.
    CharacterSession& bo = sessions.Open("bo-1", "bo");
    bo.SendIn();
    bo.Expect(7, {.connectionId = 7, .userId = "bo", .selectCharacterId = "bo-1"});
    bo.BeginJoining();
    bo.ExpectAgain();
    EXPECT_EQ(std::tuple(bo.GetState(), bo.IsJoining(), bo.IsSentIn(), bo.Connection().has_value(),
                         bo.PendingSpawn().has_value()),
              std::tuple(Expected, false, true, false, false));
    EXPECT_EQ(sessions.ExpectedOf("bo-1", "bo"), &bo);
}

TEST_F(Sessions, ASessionKeepsItsAutosavesSpreadItsConnectionAndTheNumbersOfItsWrites) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    // Each turn comes a whole interval after the one before, or after now once it has fallen behind.
    ada.ScheduleAutoSave(10);
    const std::vector<std::pair<double, bool>> turns = {{9.5, false}, {10, true}, {12, false}, {15.5, true},
                                                        {19, false},  {47, true}, {51, false}, {52, true}};
    for (const auto& [now, isDue] : turns) {
        EXPECT_EQ(ada.TakeAutoSaveTurn(now, 5), isDue) << now;
    }

    // A request on another connection leaves the player's own as it is; a session without one takes it.
    ada.Expect(4, {.connectionId = 4, .userId = "ada", .selectCharacterId = "ada-1"});
    ada.ServeOn(9);
    CharacterSession& bo = sessions.Open("bo-1", "bo");
    bo.ServeOn(9);
    EXPECT_EQ(ada.Connection(), std::optional<Engine::ConnectionId>(4));
    EXPECT_EQ(bo.Connection(), std::optional<Engine::ConnectionId>(9));

    // Reading the hold's epoch takes no number: the writes after it are numbered on from the last.
    EXPECT_EQ(ada.FenceEpoch(), 0);
    ada.HoldFence(7);
    EXPECT_EQ(ada.NextFence(), (CharacterFence{.Epoch = 7, .Seq = 1}));
    EXPECT_EQ(ada.FenceEpoch(), 7);
    EXPECT_EQ(ada.FenceEpoch(), 7);
    EXPECT_EQ(ada.NextFence(), (CharacterFence{.Epoch = 7, .Seq = 2}));
}

/// Closes the session as soon as its save has ended, as a map server does with a character that leaves.
Task<> CloseAfterSave(CharacterSessions& sessions, CharacterSession& session) {
    (void)co_await session.Save(Snapshot(session.CharacterId(), 1), std::nullopt);
    sessions.Close(session);
}

TEST_F(Sessions, ASessionClosedAsItsLastOperationEndsStaysUntilTheSweep) {
    CharacterSession& ada = sessions.Open("ada-1", "ada");
    ada.BeginFinalSave();
    const Ref<CharacterSession> held(&ada);
    const Task<> leaving = CloseAfterSave(sessions, ada);
    ASSERT_TRUE(StepUntil([&] { return !leaving.IsRunning(); }));
    leaving.Result();
    EXPECT_EQ(sessions.OfCharacter("ada-1"), nullptr);
    ASSERT_TRUE(held) << "destroyed inside its own routine";
    EXPECT_EQ(held->GetState(), CharacterSessionState::Gone);
    sessions.Sweep();
    EXPECT_FALSE(held);
}

} // namespace
} // namespace Orvane::MMO::Testing
