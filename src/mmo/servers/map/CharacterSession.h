#pragma once

#include "core/Vocabulary.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/net/NetBasics.h"
#include "mmo/database/records/DatabaseClientRef.h"
#include "mmo/database/records/OperationId.h"
#include "mmo/servers/map/MapServerMessages.h"
#include "mmo/servers/map/WarpFigures.h"
#include "network/social/SocialCharacterData.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/Payment.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Orvane {
class BasePlayerCharacterEntity;
}

namespace Orvane::MMO {

/// Where a character stands on a map server. Expected → Loading → Playing ⇄ Moving → Gone, or Playing → Lingering →
/// FinalSave → Gone.
enum class CharacterSessionState {
    /// Its login was let in, or a map server sent it into this instance; its character is not read yet.
    Expected,
    /// Its character is being read and spawned.
    Loading,
    Playing,
    /// On its way to another map: its place there is being saved, and nothing else of it may be.
    Moving,
    /// Its player has gone, and it stays in the world for a while.
    Lingering,
    /// Despawned, and its last save waits for the database.
    FinalSave,
    Gone,
};

/// One request of a database operation. It sends the request that it was built with each time it is called, so that
/// a request sent again is the same request.
using DatabaseStep = std::function<Task<DatabaseOutcome>(IDatabaseClient&)>;

/// The pause before a request whose outcome is unknown is sent again, in seconds.
inline constexpr double DATABASE_RETRY_PAUSE_SECONDS = 1;
/// After so many tries of one request, the log says that it still waits.
inline constexpr int DATABASE_TRIES_BEFORE_WARNING = 10;

/// How a request is sent until the store answers it.
struct Resending {
    /// Names the request after "Cannot" in the log.
    std::string what;
    std::string_view logTag = "CharacterSession";
    /// Its long wait is logged as an error, not a warning: for an operation whose players both wait for it.
    bool isUrgent = false;
    /// It waits for a store even before it has been sent once, instead of being refused without one: for a write
    /// that must reach the store in the end, whatever the server is given meanwhile.
    bool waitsForStore = false;
};

/// Sends the step, and sends it again as it is while its outcome is unknown or the store is out of reach, until the
/// store says that it was done or refused. Nothing is sent while the store is out of reach. Once the request may have
/// reached the store, it is never given up: a server whose store has gone waits for the next one, since a request
/// that may have been done must be neither given back nor made again under another id. Before that, a server without
/// a store gives none: the outcome is empty, since nothing was sent. The end of an awaited answer that was cut off,
/// as when the client that sent it goes, leaves the outcome unknown.
Task<std::optional<DatabaseOutcome>> SendUntilStoreAnswers(std::function<DatabaseClientRef()> database,
                                                           DatabaseStep step, Resending how);

/// How the reply ended.
template <class Response>
Task<DatabaseOutcome> OutcomeOf(Task<DatabaseApiResultOf<Response>> reply) {
    co_return (co_await std::move(reply)).Outcome;
}

/// The step that sends this request with the client's operation for it.
template <class Request, class Response>
DatabaseStep StepOf(Request request, Task<DatabaseApiResultOf<Response>> (IDatabaseClient::*operation)(Request)) {
    return [request = std::move(request), operation](IDatabaseClient& database) {
        return OutcomeOf((database.*operation)(request));
    };
}

/// A map server's one owner of what it holds of a character: how far the character has come, its player's
/// connection, the fare of a trip under way, the way back out of an instance, and its queue of database operations.
/// The operations run one at a time, in the order they came; a request whose outcome is unknown is sent again as it
/// is until the database says that it was done or refused, so that nothing it does happens twice or is given back
/// while it may have happened.
class CharacterSession : public Engine::Referable {
public:
    using State = CharacterSessionState;
    static constexpr std::string_view LogTag = "CharacterSession";
    /// The pause before a request is sent again, in seconds.
    static constexpr double RETRY_PAUSE_SECONDS = DATABASE_RETRY_PAUSE_SECONDS;
    /// After so many tries of one request, the log says that it still waits: as an error for an operation on two
    /// sessions, whose players both wait for it.
    static constexpr int TRIES_BEFORE_WARNING = DATABASE_TRIES_BEFORE_WARNING;
    /// After so long waiting for the database, an operation's player is told that it is in progress, in seconds.
    static constexpr double IN_PROGRESS_SECONDS = 3;

    /// The database is asked for on every use: a map server can be given another.
    CharacterSession(std::string characterId, std::string userId, std::function<DatabaseClientRef()> database);
    ~CharacterSession() override;

    const std::string& CharacterId() const { return _characterId; }
    /// The character as the log names it: by its name too, once the session has known it.
    std::string LoggedName() const;
    const std::string& UserId() const { return _userId; }

    State GetState() const { return _state; }
    /// Whether the character is in the world here: playing, moving, or lingering.
    bool IsInWorld() const { return _state == State::Playing || _state == State::Moving || _state == State::Lingering; }

    BasePlayerCharacterEntity* Entity() const { return _entity.Get(); }
    /// The character as it is now: its entity, or the record that the session plays it by when it has none.
    IPlayerCharacterData* Character() const;

    // Coming in.

    /// Its player's login was let in on the connection: what it entered with waits for the player's readiness.
    void Expect(Engine::ConnectionId connection, PendingSpawnPlayerCharacter pending);
    /// What its player entered with, until the character has been read.
    const std::optional<PendingSpawnPlayerCharacter>& PendingSpawn() const { return _pendingSpawn; }
    /// The read of the character for play, begun as its player entered when nothing here or on another map held its
    /// user: it goes on while the player gets ready, and the player's readiness takes its answer.
    void BeginReadForPlay(Task<DatabaseApiResultOf<CharacterForPlayResp>> read) { _readForPlay = std::move(read); }
    std::optional<Task<DatabaseApiResultOf<CharacterForPlayResp>>> TakeReadForPlay() {
        return std::exchange(_readForPlay, std::nullopt);
    }
    /// On an instance: a map server sent the character in.
    void SendIn() { _isSentIn = true; }
    bool IsSentIn() const { return _isSentIn; }
    /// Its player is ready: it waits to be loaded, and then is being loaded.
    void BeginJoining() { _isJoining = true; }
    bool IsJoining() const { return _isJoining; }
    /// The session that the character left here is gone: its character is being read and spawned.
    void BeginLoading() { SetState(State::Loading); }
    /// The character has been read, and its login has served its turn: it is not kept.
    void EndLogin() { _pendingSpawn.reset(); }
    /// Its character plays here as this entity. A warp lets its character in once.
    void StartPlaying(BasePlayerCharacterEntity* entity);
    /// Its character plays here as this record, which the session keeps, for a server that serves its players'
    /// requests without spawning them.
    void StartPlayingRecord(PlayerCharacterDataPtr record);
    /// On an instance, a try to enter that came to nothing: the way in stays open for the player's next try.
    void ExpectAgain();

    // Trips.

    /// On its way to another map: its place there is being saved, and nothing else of it may be.
    void BeginMoving() { SetState(State::Moving); }
    /// A trip that did not happen: the character plays on, or lingers if its player has gone meanwhile.
    void EndMoving() { SetState(_isPlayerGone ? State::Lingering : State::Playing); }

    // Leaving.

    /// Its player is being put out: its character does not linger.
    void Kick() { _isKicked = true; }
    bool IsKicked() const { return _isKicked; }
    /// Its player has gone, and the character stays that long before it is despawned, as the central server holds it.
    void PlayerLeft(double lingerSeconds, SocialCharacterData mapUserNow);
    bool IsPlayerGone() const { return _isPlayerGone; }
    /// A character whose player has gone is despawned at the next look, with its last save.
    void EndLingerNow();
    /// Whether it lingers, and its time is up.
    bool IsDueToDespawn(double now) const { return _state == State::Lingering && _despawnAt <= now; }
    /// Despawned, and its last save waits for the database.
    void BeginFinalSave() { SetState(State::FinalSave); }

    // Guild invitations.

    /// Invited into the guild until then, in game time: a newer invitation to the same guild takes the older's place.
    void InviteToGuild(int32_t guildId, double until) { _guildInvitations[guildId] = until; }
    bool HasGuildInvitation(int32_t guildId) const;
    void RemoveGuildInvitation(int32_t guildId) { _guildInvitations.erase(guildId); }

    /// The player's connection, while it has one; a lingering character keeps the one it was registered under.
    const std::optional<Engine::ConnectionId>& Connection() const { return _connection; }
    /// A request of its player came on the connection: a session that knows none of its player's takes it.
    void ServeOn(Engine::ConnectionId connection) {
        if (!_connection) {
            _connection = connection;
        }
    }
    /// Who the central server holds on this map for it, as its player left; none before.
    const SocialCharacterData& MapUser() const { return _mapUser; }
    /// On an instance: where the character goes back to, its saved place as it was read for play here.
    const std::optional<InstanceMapWarpingLocation>& WayBack() const { return _wayBack; }
    void KeepWayBack(InstanceMapWarpingLocation location) { _wayBack = std::move(location); }
    /// Its first autosave is due then, in unscaled time.
    void ScheduleAutoSave(double at) { _nextAutoSaveAt = at; }
    /// Whether its autosave is due by now. When it is, the next one comes a whole interval later, so that the saves
    /// of a map stay spread, or an interval after now when it has fallen behind.
    bool TakeAutoSaveTurn(double now, double interval);
    /// Its player has been told that a request waits for the database.
    void NoteToldInProgress() { ++_inProgressTold; }
    /// How often its player has been told so.
    int TimesToldInProgress() const { return _inProgressTold; }
    /// Its player began to enter then, and the entry was answered now: the steps of its arrival are timed from them.
    void MarkEntered(WarpFigures::Mark since, WarpFigures::Mark answered) {
        _enteringSince = since;
        _enteredAt = answered;
    }
    WarpFigures::Mark EnteringSince() const { return _enteringSince; }
    WarpFigures::Mark EnteredAt() const { return _enteredAt; }

    /// The hold that the read for play gave this server over the character's stored data; none before.
    void HoldFence(int64_t epoch) { _fence = {.Epoch = epoch, .Seq = 0}; }
    bool HasFence() const { return !_fence.IsNone(); }
    /// The epoch of the hold, 0 without one. Unlike NextFence, it leaves the number of the next write as it is.
    int64_t FenceEpoch() const { return _fence.Epoch; }
    /// The fence of the character's next write: of the hold, and after every write before it. None without a hold.
    CharacterFence NextFence() {
        if (_fence.IsNone()) {
            return {};
        }
        ++_fence.Seq;
        return _fence;
    }
    /// The store refused a write of the character under this server's hold: another server has read it for play
    /// since, and holds it now. Nothing of it is written from here any more, and its session is to end.
    bool IsFencedOut() const { return _isFencedOut; }
    /// A write that stored the character under the hold was refused, and the hold may be why: a save of the character
    /// as it is at its turn tells, and a refusal of that ends the writes as any fenced save's does. The session checks
    /// so itself after a refused operation; a handler whose write the store answered with a refusal of its own asks for
    /// it.
    void CheckHold();

    /// The summons' buffs as the store holds them, as the read for play gave them: a save whose buffs are the same
    /// stores the character alone.
    void KnowSummonBuffs(const std::vector<CharacterBuffPtr>& summonBuffs);

    /// What a trip under way was paid with, until it is made or given back.
    const std::optional<Payment>& Fare() const { return _fare; }
    /// Into an instance, which the character can reach only from here.
    bool IsFareForInstance() const { return _isFareForInstance; }
    void HoldFare(Payment fare, bool isInstance);
    /// The fare, which is no longer held.
    std::optional<Payment> TakeFare();

    /// Queues an operation of these steps, made when it begins; `what` names it after "Cannot" in the log. The wait
    /// ends with Done once every step is done, or with Refused at the first step refused; never with Unknown. Once a
    /// operation has waited `IN_PROGRESS_SECONDS` for the database since it began, `late` is called, once.
    Task<DatabaseOutcome> Submit(std::string what, std::function<std::vector<DatabaseStep>()> steps,
                                 std::function<void()> late = {});
    /// Queues an operation that writes the character under the session's fence, whose steps take `NextFence()`: its
    /// refusal means that another server holds the character, and once it is, such operations are refused unsent.
    Task<DatabaseOutcome> SubmitFenced(std::string what, std::function<std::vector<DatabaseStep>()> steps);
    /// Queues one operation on both sessions: it begins once it is first in both queues, and neither runs anything
    /// else meanwhile.
    static Task<DatabaseOutcome> SubmitTogether(CharacterSession& one, CharacterSession& other, std::string what,
                                                std::function<std::vector<DatabaseStep>()> steps);
    /// Stores the character as it is in the snapshot, and its summons' buffs when they are given.
    Task<DatabaseOutcome> Save(PlayerCharacterDataPtr character,
                               std::optional<std::vector<CharacterBuffPtr>> summonBuffs);
    /// Stores the character as its entity is when the save's turn comes, after what is queued before it: a trade
    /// that is refused and undone meanwhile is then not stored with it. The copy is stored if the entity has gone.
    Task<DatabaseOutcome> SaveAtItsTurn(PlayerCharacterDataPtr copy);
    /// A save of the character that folds into one: while an autosave waits to begin, a newer one only gives it the
    /// newer snapshot.
    void AutoSave(PlayerCharacterDataPtr character, std::vector<CharacterBuffPtr> summonBuffs);

    /// Whether an operation runs or waits.
    bool IsBusy() const { return !_queue.empty(); }
    /// A write of the character's items, gold, currencies or cash is queued or under way, from its request until the
    /// store has kept or refused it and the character has been given what it changed: meanwhile the rules that change
    /// them wait or refuse.
    void BeginHoldingsWrite() { ++_holdingsWrites; }
    void EndHoldingsWrite() { --_holdingsWrites; }
    bool AreHoldingsBeingStored() const { return _holdingsWrites > 0; }
    /// The instances that such a write takes, or that a refused trade takes back, from when they are known until the
    /// write has ended: what cannot wait for the store spends none of them. Writes that overlap keep theirs each.
    void BeginStoringItems(const std::vector<std::string>& itemIds);
    void EndStoringItems(const std::vector<std::string>& itemIds);
    bool IsItemBeingStored(const std::string& itemId) const { return _itemsBeingStored.contains(itemId); }
    /// Whether an operation on this and another session runs or waits.
    bool IsBusyTogether() const;
    /// Ends once no operation runs or waits.
    Task<> Idle() const;

    /// A request that changes the character's stored data is being served: it stores the character itself.
    void BeginRequest() { ++_requestsUnderWay; }
    void EndRequest() { --_requestsUnderWay; }
    bool IsServingRequest() const { return _requestsUnderWay > 0; }
    /// Ends once no such request is under way, or after that long; false if one still is.
    Task<bool> RequestsEnded(double seconds) const;

private:
    struct Operation {
        std::string what;
        std::function<std::vector<DatabaseStep>()> steps;
        /// Called once, when it is late.
        std::function<void()> late;
        bool isOver = false;
        Engine::Signal<DatabaseOutcome> ended;
        /// Sessions that have reached it, of how many it holds, and the one that runs it.
        int arrived = 0;
        int parties = 1;
        const CharacterSession* runner = nullptr;
        /// For an autosave: the snapshot that it stores.
        std::shared_ptr<std::pair<PlayerCharacterDataPtr, std::vector<CharacterBuffPtr>>> snapshot;
        /// It writes the character under the session's fence, so a refusal of it means that the hold has gone.
        bool isFencedWrite = false;
    };

    void Enqueue(std::shared_ptr<Operation> operation);
    /// The steps of a save, under the next fence: with the summons' buffs only when they differ from those stored.
    std::vector<DatabaseStep> SaveStepsOf(PlayerCharacterDataPtr character,
                                          std::optional<std::vector<CharacterBuffPtr>> summonBuffs);
    /// Waits for the save that has been sent, and once it is done knows the buffs that it stored.
    static Task<DatabaseOutcome> SaveKnowingBuffs(Task<DatabaseOutcome> saving, Ref<CharacterSession> self,
                                                  std::vector<uint8_t> buffs);
    Task<> Run();
    Task<DatabaseOutcome> Perform(std::shared_ptr<Operation> operation);
    Task<> TellWhenLate(std::shared_ptr<Operation> operation);

    friend class CharacterSessions;

    /// A session that moves marks its entity as warping, which the trade and warp rules read; any other does not.
    void SetState(State state);
    void SetEntity(BasePlayerCharacterEntity* entity);

    std::string _characterId;
    /// The last name that the session knew its character by, for the log once the character has gone.
    std::string _characterName;
    std::string _userId;
    std::function<DatabaseClientRef()> _database;
    State _state = State::Expected;
    std::optional<Engine::ConnectionId> _connection;
    SocialCharacterData _mapUser;
    std::optional<InstanceMapWarpingLocation> _wayBack;
    double _nextAutoSaveAt = 0;
    int _inProgressTold = 0;
    WarpFigures::Mark _enteringSince;
    WarpFigures::Mark _enteredAt;
    std::optional<PendingSpawnPlayerCharacter> _pendingSpawn;
    std::optional<Task<DatabaseApiResultOf<CharacterForPlayResp>>> _readForPlay;
    bool _isSentIn = false;
    bool _isJoining = false;
    bool _isKicked = false;
    bool _isPlayerGone = false;
    double _despawnAt = 0;
    /// The guilds that it is invited into, each with when its invitation lapses.
    std::map<int32_t, double> _guildInvitations;
    Ref<BasePlayerCharacterEntity> _entity;
    PlayerCharacterDataPtr _record;
    std::optional<Payment> _fare;
    bool _isFareForInstance = false;
    std::deque<std::shared_ptr<Operation>> _queue;
    std::shared_ptr<Operation> _waitingAutoSave;
    bool _isRunning = false;
    int _requestsUnderWay = 0;
    int _holdingsWrites = 0;
    /// Of each instance being stored, how many writes take it.
    std::unordered_map<std::string, int> _itemsBeingStored;
    CharacterFence _fence;
    bool _isFencedOut = false;
    /// In their wire form; none while they are not known.
    std::optional<std::vector<uint8_t>> _storedSummonBuffs;
};

/// A map server's sessions, one for each character that it holds or expects. A character has at most one session past
/// Expected: one that comes back waits, expected, for the one that it left behind to be gone.
class CharacterSessions {
public:
    using State = CharacterSessionState;

    explicit CharacterSessions(std::function<DatabaseClientRef()> database);
    ~CharacterSessions();
    CharacterSessions(const CharacterSessions&) = delete;
    CharacterSessions& operator=(const CharacterSessions&) = delete;

    /// The session, of any registry of this process, that plays this very character as its entity or its record;
    /// null if none does.
    static CharacterSession* Playing(const IPlayerCharacterData& character);

    CharacterSession& Open(std::string characterId, std::string userId);
    /// The session of the character that is loaded, in the world or leaving it; null if none is.
    CharacterSession* OfCharacter(const std::string& characterId) const;
    /// The session of the player on that connection; null when the connection has none, or its player has gone.
    CharacterSession* OfConnection(Engine::ConnectionId connectionId) const;
    /// A session that expects the user's character.
    CharacterSession* ExpectedOf(const std::string& characterId, const std::string& userId) const;
    std::vector<CharacterSession*> All() const;
    bool Any(const std::function<bool(const CharacterSession&)>& test) const;
    size_t Count(const std::function<bool(const CharacterSession&)>& test) const;
    /// The session is gone, and no look-up finds it. Only with its queue empty. It is destroyed at the next sweep, not
    /// now: the routine that closes it may run inside the session's own, as its last operation ends.
    void Close(CharacterSession& session);
    /// Destroys the sessions closed since the last sweep. Never from a routine of a session.
    void Sweep();
    /// Forgets them all, as the server stops.
    void Clear();

private:
    static inline std::vector<CharacterSessions*> _registries;

    std::function<DatabaseClientRef()> _database;
    std::vector<std::unique_ptr<CharacterSession>> _sessions;
    std::vector<std::unique_ptr<CharacterSession>> _closed;
};

/// Sends the step as SendUntilStoreAnswers does, until the database says that it was done or refused; Refused when
/// the server has no database to send it to. `what` names it after "Cannot" in the log. For a write that no
/// character's session holds.
Task<DatabaseOutcome> SendUntilAnswered(std::function<DatabaseClientRef()> database, DatabaseStep step,
                                        std::string what);

/// The step that sends the request with the client's operation for it, which may be of one of the client's other
/// interfaces: a client without that interface refuses. The answer, once the operation is done, goes into `answered`.
template <class Client, class Request, class Response>
Task<DatabaseOutcome> SendKeepingAnswer(IDatabaseClient& database, Request request,
                                        Task<DatabaseApiResultOf<Response>> (Client::*operation)(Request),
                                        std::shared_ptr<DatabaseApiResultOf<Response>> answered) {
    auto* client = dynamic_cast<Client*>(&database);
    if (!client) {
        co_return DatabaseOutcome::Refused;
    }
    DatabaseApiResultOf<Response> answer = co_await (client->*operation)(std::move(request));
    const DatabaseOutcome outcome = answer.Outcome;
    if (outcome == DatabaseOutcome::Done) {
        *answered = std::move(answer);
    }
    co_return outcome;
}

/// Sends the request under the one id that it carries as SendUntilAnswered does, until the database has done or
/// refused it, and gives the database's answer: never Unknown.
template <class Client, class Request, class Response>
Task<DatabaseApiResultOf<Response>>
WriteUntilAnswered(std::function<DatabaseClientRef()> database, std::string what, Request request,
                   Task<DatabaseApiResultOf<Response>> (Client::*operation)(Request)) {
    auto answered = std::make_shared<DatabaseApiResultOf<Response>>();
    answered->Outcome = co_await SendUntilAnswered(
        std::move(database),
        [request = std::move(request), operation, answered](IDatabaseClient& client) {
            return SendKeepingAnswer<Client, Request, Response>(client, request, operation, answered);
        },
        std::move(what));
    co_return *answered;
}

/// The steps that store the character under the fence, and its summons' buffs when they are given.
std::vector<DatabaseStep> SaveSteps(PlayerCharacterDataPtr character,
                                    std::optional<std::vector<CharacterBuffPtr>> summonBuffs, CharacterFence fence);

} // namespace Orvane::MMO
