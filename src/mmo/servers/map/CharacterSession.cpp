/*
 * Runs each character's database writes in turn and repeats a request until the store gives a
 * definite answer. Public calls such as Submit, Save and AutoSave wrap their work in an Operation
 * and queue it; Run takes the front one, and Perform builds its steps and sends them in order
 * through SendUntilStoreAnswers. Steps are built when the operation's turn comes, not when it is
 * queued, so fence numbers follow the order of sending. A refused fenced write sets
 * `_isFencedOut`, after which later fenced writes of the session end unsent. The registry below
 * owns the sessions and sets closed ones aside until Sweep.
 */
#include "mmo/servers/map/CharacterSession.h"

#include "core/logging/LoggedNames.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Time.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

#include <algorithm>

namespace Orvane::MMO {

// The operation id is made here, once, and captured in the step, so a step sent again carries the
// same id. The list holds exactly one step in either case, which SaveStepsOf relies on when it
// takes the front.
std::vector<DatabaseStep> SaveSteps(PlayerCharacterDataPtr character,
                                    std::optional<std::vector<CharacterBuffPtr>> summonBuffs, CharacterFence fence) {
    std::vector<DatabaseStep> steps;
    if (summonBuffs) {
        // Both in one request, so that the store has both or neither.
        steps.push_back(StepOf(SaveCharacterReq{.CharacterData = std::move(character),
                                                .SummonBuffs = std::move(*summonBuffs),
                                                .Fence = fence,
                                                .OpId = OperationId::Make()},
                               &IDatabaseClient::SaveCharacterAsync));
    } else {
        steps.push_back(StepOf(
            UpdateCharacterReq{.CharacterData = std::move(character), .Fence = fence, .OpId = OperationId::Make()},
            &IDatabaseClient::UpdateCharacterAsync));
    }
    return steps;
}

Task<std::optional<DatabaseOutcome>> SendUntilStoreAnswers(std::function<DatabaseClientRef()> database,
                                                           DatabaseStep step, Resending how) {
    // Turns true just before the first send and stays so. From then on a missing client no longer
    // ends the loop, because the request may already have been done.
    bool maybeSent = false;
    for (int tries = 1;; ++tries) {
        const DatabaseClientRef client = database ? database() : nullptr;
        if (!client && !maybeSent && !how.waitsForStore) {
            co_return std::nullopt;
        }
        // Tested for equality, so the line is logged once: on the tenth try, after nine pauses of
        // a second each. Tries count rounds of the loop, including those in which the store was
        // out of reach and nothing was sent.
        if (tries == DATABASE_TRIES_BEFORE_WARNING) {
            const std::string late = fmt::format("Cannot {} yet; it is sent again until the store answers", how.what);
            if (how.isUrgent) {
                Engine::Log::Error(how.logTag, "{}", late);
            } else {
                Engine::Log::Warning(how.logTag, "{}", late);
            }
        }
        if (client.IsReachable()) {
            // Set before the wait, not after: if the wait is cut off, the outcome stays Unknown
            // and the request must count as possibly sent.
            maybeSent = true;
            DatabaseOutcome outcome = DatabaseOutcome::Unknown;
            try {
                outcome = co_await step(*client.Get());
            } catch (const Engine::Cancelled&) {
                // The client went while the answer was awaited: the request may have been done.
            }
            if (outcome != DatabaseOutcome::Unknown) {
                // Logged only when the wait was long enough for the earlier message, so that each
                // such message is followed by its resolution.
                if (tries >= DATABASE_TRIES_BEFORE_WARNING) {
                    Engine::Log::Info(how.logTag, "Could {} after {} tries", how.what, tries);
                }
                co_return outcome;
            }
        }
        co_await Engine::UnscaledDelay(DATABASE_RETRY_PAUSE_SECONDS);
    }
}

Task<DatabaseOutcome> SendUntilAnswered(std::function<DatabaseClientRef()> database, DatabaseStep step,
                                        std::string what) {
    const std::optional<DatabaseOutcome> outcome =
        co_await SendUntilStoreAnswers(std::move(database), std::move(step), {.what = std::move(what)});
    // The outcome is empty only when there was no client before anything was sent, as
    // `waitsForStore` is left false here. Refused is then true to the facts: nothing was written.
    co_return outcome.value_or(DatabaseOutcome::Refused);
}

CharacterSession::CharacterSession(std::string characterId, std::string userId,
                                   std::function<DatabaseClientRef()> database)
    : _characterId(std::move(characterId)), _userId(std::move(userId)), _database(std::move(database)) {}

CharacterSession::~CharacterSession() = default;

namespace {

// Gives a form that can be compared by content and that later changes to the buffs do not alter.
std::vector<uint8_t> WireBytesOf(const std::vector<CharacterBuffPtr>& summonBuffs) {
    Engine::WireWriter writer;
    writer.Value(summonBuffs);
    return {writer.Data().begin(), writer.Data().end()};
}

} // namespace

void CharacterSession::KnowSummonBuffs(const std::vector<CharacterBuffPtr>& summonBuffs) {
    _storedSummonBuffs = WireBytesOf(summonBuffs);
}

// Takes a new fence number on each call, so it is to be called once for a save, when its turn
// comes. Calling it again for a resend would make a different request under a later number.
std::vector<DatabaseStep> CharacterSession::SaveStepsOf(PlayerCharacterDataPtr character,
                                                        std::optional<std::vector<CharacterBuffPtr>> summonBuffs) {
    const CharacterFence fence = NextFence();
    if (!summonBuffs) {
        return SaveSteps(std::move(character), std::nullopt, fence);
    }
    std::vector<uint8_t> bytes = WireBytesOf(*summonBuffs);
    // While the stored buffs are unknown the optional is empty and equals no bytes, not even those
    // of an empty list, so the first save then sends the buffs.
    if (_storedSummonBuffs == bytes) {
        return SaveSteps(std::move(character), std::nullopt, fence);
    }
    const DatabaseStep save = SaveSteps(std::move(character), std::move(summonBuffs), fence).front();
    // The bytes are copied into each call, not moved out, because the same step may be called
    // again after an unknown outcome.
    return {[save, self = Ref<CharacterSession>(this), bytes = std::move(bytes)](IDatabaseClient& database) {
        return SaveKnowingBuffs(save(database), self, bytes);
    }};
}

Task<DatabaseOutcome> CharacterSession::SaveKnowingBuffs(Task<DatabaseOutcome> saving, Ref<CharacterSession> self,
                                                         std::vector<uint8_t> buffs) {
    const DatabaseOutcome outcome = co_await std::move(saving);
    // Only Done changes what is known. After a refusal the old bytes stay, so the next save that
    // is given these buffs still sees a difference and sends them. The session may have gone
    // during the wait, hence the test of `self`.
    if (outcome == DatabaseOutcome::Done && self) {
        self->_storedSummonBuffs = std::move(buffs);
    }
    co_return outcome;
}

void CharacterSession::SetState(State state) {
    _state = state;
    if (BasePlayerCharacterEntity* entity = _entity.Get()) {
        entity->SetIsWarping(state == State::Moving);
    }
}

// The mark is set here as well as in SetState, so an entity attached to a session that is already
// Moving is marked at once. Passing null detaches the entity but keeps the last known name.
void CharacterSession::SetEntity(BasePlayerCharacterEntity* entity) {
    _entity = entity;
    if (entity) {
        _characterName = entity->CharacterName();
        entity->SetIsWarping(_state == State::Moving);
    }
}

void CharacterSession::Expect(Engine::ConnectionId connection, PendingSpawnPlayerCharacter pending) {
    _connection = connection;
    _pendingSpawn = std::move(pending);
}

void CharacterSession::StartPlaying(BasePlayerCharacterEntity* entity) {
    SetEntity(entity);
    SetState(State::Playing);
    _isJoining = false;
    _isSentIn = false;
}

void CharacterSession::StartPlayingRecord(PlayerCharacterDataPtr record) {
    // Clears the entity first: Character prefers an entity to the record, so one left attached
    // would hide the record.
    StartPlaying(nullptr);
    _record = std::move(record);
    if (_record) {
        _characterName = _record->CharacterName();
    }
}

// Leaves `_isSentIn` as it is, unlike StartPlaying, which clears it.
void CharacterSession::ExpectAgain() {
    SetState(State::Expected);
    _connection.reset();
    _pendingSpawn.reset();
    _readForPlay.reset();
    _isJoining = false;
}

void CharacterSession::PlayerLeft(double lingerSeconds, SocialCharacterData mapUserNow) {
    _isPlayerGone = true;
    _mapUser = std::move(mapUserNow);
    // An empty name does not overwrite the one known before, which LoggedName still needs.
    if (!_mapUser.characterName.empty()) {
        _characterName = _mapUser.characterName;
    }
    // Counted from the leaving, even for a character that is Moving. If its trip fails after this
    // time, EndMoving makes it Lingering and it is due to despawn at once.
    _despawnAt = Engine::Time::UnscaledNow() + lingerSeconds;
    if (_state == State::Playing) {
        // One on its way lingers once its trip has failed, or leaves with it.
        SetState(State::Lingering);
    }
}

// Changes the time, not the state: a Moving character whose player has gone is still not due until
// EndMoving has made it Lingering.
void CharacterSession::EndLingerNow() {
    if (_isPlayerGone) {
        _despawnAt = 0;
    }
}

bool CharacterSession::TakeAutoSaveTurn(double now, double interval) {
    if (now < _nextAutoSaveAt) {
        return false;
    }
    // With an interval of 60 and a turn due at 100, a call at 103 sets the next to 160, so the
    // lateness does not add up. A call at 170 would also give 160, which has passed, so the next
    // becomes 230 and missed turns are not made up in a burst.
    _nextAutoSaveAt += interval;
    if (_nextAutoSaveAt <= now) {
        _nextAutoSaveAt = now + interval;
    }
    return true;
}

// A lapsed invitation counts as none but stays in the map until it is replaced or removed. The
// time is game time, the same clock that InviteToGuild's `until` is given in.
bool CharacterSession::HasGuildInvitation(int32_t guildId) const {
    const auto found = _guildInvitations.find(guildId);
    return found != _guildInvitations.end() && found->second > Engine::Time::Now();
}

// Counts each occurrence, so EndStoringItems must be given the same ids, duplicates included.
void CharacterSession::BeginStoringItems(const std::vector<std::string>& itemIds) {
    for (const std::string& id : itemIds) {
        ++_itemsBeingStored[id];
    }
}

void CharacterSession::EndStoringItems(const std::vector<std::string>& itemIds) {
    for (const std::string& id : itemIds) {
        // With two writes holding one item the count is 2: the first end leaves 1 and the item
        // stays held, the second reaches 0 and erases it. The erasing matters, since
        // IsItemBeingStored asks only whether the id is present. An unknown id is ignored.
        if (const auto found = _itemsBeingStored.find(id); found != _itemsBeingStored.end() && --found->second <= 0) {
            _itemsBeingStored.erase(found);
        }
    }
}

std::string CharacterSession::LoggedName() const {
    const IPlayerCharacterData* character = Character();
    return LoggedCharacter(character ? character->CharacterName() : _characterName, _characterId);
}

IPlayerCharacterData* CharacterSession::Character() const {
    if (BasePlayerCharacterEntity* entity = _entity.Get()) {
        return entity;
    }
    return _record.get();
}

void CharacterSession::HoldFare(Payment fare, bool isInstance) {
    _fare = std::move(fare);
    _isFareForInstance = isInstance;
}

std::optional<Payment> CharacterSession::TakeFare() {
    _isFareForInstance = false;
    // Taking empties the holder, so a second call gets nothing and one fare cannot be given back
    // twice.
    return std::exchange(_fare, std::nullopt);
}

Task<DatabaseOutcome> CharacterSession::Submit(std::string what, std::function<std::vector<DatabaseStep>()> steps,
                                               std::function<void()> late) {
    auto operation = std::make_shared<Operation>();
    operation->what = std::move(what);
    operation->steps = std::move(steps);
    operation->late = std::move(late);
    // Run compares this with itself to decide whether to perform the operation or only wait for
    // its end.
    operation->runner = this;
    Enqueue(operation);
    return operation->ended.Wait();
}

Task<DatabaseOutcome> CharacterSession::SubmitFenced(std::string what,
                                                     std::function<std::vector<DatabaseStep>()> steps) {
    auto operation = std::make_shared<Operation>();
    operation->what = std::move(what);
    operation->steps = std::move(steps);
    operation->runner = this;
    // Makes Perform read a refusal as the loss of the hold, provided that the session had one when
    // the operation began.
    operation->isFencedWrite = true;
    Enqueue(operation);
    return operation->ended.Wait();
}

// The two must be different sessions. A single session would count its arrival once, at the front
// of its queue, and wait for a second that could not come.
Task<DatabaseOutcome> CharacterSession::SubmitTogether(CharacterSession& one, CharacterSession& other, std::string what,
                                                       std::function<std::vector<DatabaseStep>()> steps) {
    auto operation = std::make_shared<Operation>();
    operation->what = std::move(what);
    operation->steps = std::move(steps);
    operation->parties = 2;
    // Taken in the order of the characters' ids, and run by the first.
    CharacterSession& first = one.CharacterId() <= other.CharacterId() ? one : other;
    CharacterSession& second = &first == &one ? other : one;
    operation->runner = &first;
    // Both queues get the operation in this one call with no wait between, so two operations on
    // the same pair stand in the same order in both. In opposite orders, each would hold one queue
    // and wait for the other.
    first.Enqueue(operation);
    second.Enqueue(operation);
    return operation->ended.Wait();
}

Task<DatabaseOutcome> CharacterSession::Save(PlayerCharacterDataPtr character,
                                             std::optional<std::vector<CharacterBuffPtr>> summonBuffs) {
    std::string what = fmt::format("save character {}", LoggedName());
    // The fence is taken as the save begins: a save sent again is the same request.
    return SubmitFenced(std::move(what), [self = Ref<CharacterSession>(this), character = std::move(character),
                                          summonBuffs = std::move(summonBuffs)] {
        // Without a session there are no steps, and an operation without steps sends nothing.
        return self ? self->SaveStepsOf(character, summonBuffs) : std::vector<DatabaseStep>{};
    });
}

Task<DatabaseOutcome> CharacterSession::SaveAtItsTurn(PlayerCharacterDataPtr copy) {
    std::string what = fmt::format("save character {}", LoggedName());
    return SubmitFenced(std::move(what),
                        [self = Ref<CharacterSession>(this), entity = _entity, copy = std::move(copy)] {
                            PlayerCharacterDataPtr character = copy;
                            if (const BasePlayerCharacterEntity* now = entity.Get()) {
                                // A fresh record, because the entity goes on changing while the
                                // request may be sent again, and a resend must carry the same
                                // data.
                                character = std::make_shared<PlayerCharacterData>();
                                CloneTo(*now, *character);
                            }
                            // No buffs are passed, so this save leaves the stored ones alone.
                            return self ? self->SaveStepsOf(character, std::nullopt) : std::vector<DatabaseStep>{};
                        });
}

void CharacterSession::AutoSave(PlayerCharacterDataPtr character, std::vector<CharacterBuffPtr> summonBuffs) {
    // Folds only into an autosave that is still last in the queue. If another operation was queued
    // behind it, a newer snapshot could already show that operation's effect and would be stored
    // ahead of it, so a new autosave goes to the back instead.
    if (_waitingAutoSave && !_queue.empty() && _queue.back() == _waitingAutoSave) {
        *_waitingAutoSave->snapshot = {std::move(character), std::move(summonBuffs)};
        return;
    }
    auto operation = std::make_shared<Operation>();
    operation->what = fmt::format("autosave character {}", LoggedName());
    operation->runner = this;
    operation->isFencedWrite = true;
    operation->snapshot = std::make_shared<std::pair<PlayerCharacterDataPtr, std::vector<CharacterBuffPtr>>>(
        std::move(character), std::move(summonBuffs));
    // Captures the shared snapshot, through which a newer one reaches the steps, and not the
    // operation: an operation held by its own steps would keep itself alive.
    operation->steps = [self = Ref<CharacterSession>(this), snapshot = operation->snapshot] {
        return self ? self->SaveStepsOf(snapshot->first, snapshot->second) : std::vector<DatabaseStep>{};
    };
    // Set before queueing, as Enqueue may start Run, which clears it when the autosave begins. Set
    // afterwards, it could mark a begun autosave as waiting, and a newer snapshot would be folded
    // into it and lost.
    _waitingAutoSave = operation;
    Enqueue(operation);
}

void CharacterSession::CheckHold() {
    // Without a hold a refusal would tell nothing, and once fenced out there is nothing left to
    // find out.
    if (!HasFence() || _isFencedOut) {
        return;
    }
    auto operation = std::make_shared<Operation>();
    operation->what = fmt::format("save character {} after a refused write", LoggedName());
    operation->runner = this;
    operation->isFencedWrite = true;
    operation->steps = [self = Ref<CharacterSession>(this)] {
        // Read when the turn comes, so the check stores the character as it is then. If there is
        // no character any more, nothing is sent and the hold stays unchecked.
        const IPlayerCharacterData* now = self ? self->Character() : nullptr;
        if (!now) {
            return std::vector<DatabaseStep>{};
        }
        auto character = std::make_shared<PlayerCharacterData>();
        CloneTo(*now, *character);
        return self->SaveStepsOf(character, std::nullopt);
    };
    Enqueue(operation);
}

bool CharacterSession::IsBusyTogether() const {
    return std::ranges::any_of(_queue, [](const auto& operation) { return operation->parties > 1; });
}

Task<> CharacterSession::Idle() const {
    // The session may be destroyed during the wait, so the condition goes through a reference that
    // can be tested; a session that has gone counts as idle.
    const Ref<const CharacterSession> self(this);
    co_await Engine::Until([self] { return !self || !self->IsBusy(); });
}

Task<bool> CharacterSession::RequestsEnded(double seconds) const {
    const Ref<const CharacterSession> self(this);
    const double deadline = Engine::Time::UnscaledNow() + seconds;
    co_await Engine::Until(
        [self, deadline] { return !self || !self->IsServingRequest() || Engine::Time::UnscaledNow() > deadline; });
    // Asked again because the wait ends for either reason, and requests may have ended just as the
    // time ran out.
    co_return !self || !self->IsServingRequest();
}

void CharacterSession::Enqueue(std::shared_ptr<Operation> operation) {
    _queue.push_back(std::move(operation));
    // A Run under way reaches the new operation in its own loop. A second one would break the rule
    // of one operation at a time.
    if (!_isRunning) {
        Run().TieTo(this);
    }
}

Task<> CharacterSession::Run() {
    _isRunning = true;
    // Clears the flag however the routine ends, an exception included; left set, it would keep
    // Enqueue from starting another.
    const ScopeExit stopped([this] { _isRunning = false; });
    while (!_queue.empty()) {
        // A copy of the pointer, as the operation is used after it is popped. It stays at the
        // front while it is performed, which keeps IsBusy true.
        const std::shared_ptr<Operation> operation = _queue.front();
        if (operation == _waitingAutoSave) {
            // It has begun: a newer autosave waits behind it.
            _waitingAutoSave.reset();
        }
        ++operation->arrived;
        if (operation->runner == this) {
            // An operation of one party passes at once. One of two waits until the other session
            // has it at its front as well.
            co_await Engine::Until([operation] { return operation->arrived >= operation->parties; });
            const DatabaseOutcome outcome = co_await Perform(operation);
            operation->isOver = true;
            // Popped before the end is announced, so whoever waits for it finds the queue without
            // it, and may close the session if that was the last.
            _queue.pop_front();
            operation->ended.Set(outcome);
        } else {
            // The other party performs nothing, but its front stays occupied until the runner has
            // finished, which is what holds back its own operations.
            co_await operation->ended.Wait();
            _queue.pop_front();
        }
    }
}

Task<> CharacterSession::TellWhenLate(std::shared_ptr<Operation> operation) {
    co_await Engine::UnscaledDelay(IN_PROGRESS_SECONDS);
    // An operation that ended within the time is left alone. The callback is moved out before it
    // is called, so it runs once and what it captured is released.
    if (!operation->isOver && operation->late) {
        std::exchange(operation->late, {})();
    }
}

// Refuses unsent when the hold has gone, else builds the steps once and sends them in order,
// stopping at the first that is not done. Steps done before a refusal are not undone here.
Task<DatabaseOutcome> CharacterSession::Perform(std::shared_ptr<Operation> operation) {
    if (_isFencedOut && operation->isFencedWrite) {
        // Another server holds the character: whatever this one would write of it is older.
        co_return DatabaseOutcome::Refused;
    }
    // A fenced write that began without a hold is not fenced, so its refusal says nothing of who holds the character.
    const bool isFenced = operation->isFencedWrite && HasFence();
    // Shows whether building the steps called NextFence: if the number was 4 before and is 5
    // after, the operation writes under the fence although it may not be marked as a fenced write.
    const int64_t seqBefore = _fence.Seq;
    const std::vector<DatabaseStep> steps = operation->steps ? operation->steps() : std::vector<DatabaseStep>{};
    // A move of money or items stores the character under the fence too: once the hold has gone it is not sent, and
    // its refusal, which may be a rule's, is checked.
    const bool tookFence = _fence.Seq != seqBefore;
    if (_isFencedOut && tookFence) {
        co_return DatabaseOutcome::Refused;
    }
    // The time starts here, so waiting in the queue does not count towards it, and an operation
    // with nothing to send starts no timer.
    if (operation->late && !steps.empty()) {
        TellWhenLate(operation).TieTo(this);
    }
    for (const DatabaseStep& step : steps) {
        const std::optional<DatabaseOutcome> sent =
            co_await SendUntilStoreAnswers(_database, step,
                                           {.what = operation->what,
                                            .logTag = LogTag,
                                            .isUrgent = operation->parties > 1,
                                            // Once one step may have been done, the rest must follow it.
                                            .waitsForStore = &step != &steps.front()});
        if (!sent) {
            // Nothing was sent, so nothing happened; and the store has said nothing of who holds the character.
            Engine::Log::Warning(LogTag, "Cannot {}: the server has no store", operation->what);
            co_return DatabaseOutcome::Refused;
        }
        const DatabaseOutcome outcome = *sent;
        if (outcome != DatabaseOutcome::Done) {
            if (isFenced) {
                // Set before the operation ends, so the fenced writes queued behind it are refused
                // without being sent.
                _isFencedOut = true;
                Engine::Log::Info(LogTag,
                                  "Cannot {}: another server holds the character now, and this one writes it no more",
                                  operation->what);
            } else {
                Engine::Log::Warning(LogTag, "Cannot {}: the store refuses it", operation->what);
                // The check is queued behind this operation, which is still at the front, so it
                // runs afterwards. It is a fenced write itself, so its own refusal takes the
                // branch above and does not queue another check.
                if (tookFence && operation->parties == 1) {
                    CheckHold();
                }
            }
            co_return outcome;
        }
    }
    // Also reached with no steps at all: an operation that had nothing to send counts as done.
    co_return DatabaseOutcome::Done;
}

// Listed in a registry shared by the whole process, which Playing searches. The destructor takes
// it out again, since the list holds plain pointers.
CharacterSessions::CharacterSessions(std::function<DatabaseClientRef()> database) : _database(std::move(database)) {
    _registries.push_back(this);
}

CharacterSessions::~CharacterSessions() {
    std::erase(_registries, this);
}

CharacterSession* CharacterSessions::Playing(const IPlayerCharacterData& character) {
    for (const CharacterSessions* registry : _registries) {
        for (const auto& session : registry->_sessions) {
            // Compares addresses, not ids: a copy of the character's data finds no session.
            if (session->GetState() != State::Gone && session->Character() == &character) {
                return session.get();
            }
        }
    }
    return nullptr;
}

// Does not look for an existing session of the character. The reference stays valid as more are
// opened, since each session has its own allocation.
CharacterSession& CharacterSessions::Open(std::string characterId, std::string userId) {
    return *_sessions.emplace_back(
        std::make_unique<CharacterSession>(std::move(characterId), std::move(userId), _database));
}

CharacterSession* CharacterSessions::OfCharacter(const std::string& characterId) const {
    for (const auto& session : _sessions) {
        if (session->CharacterId() == characterId && session->GetState() != State::Expected &&
            session->GetState() != State::Gone) {
            return session.get();
        }
    }
    return nullptr;
}

CharacterSession* CharacterSessions::OfConnection(Engine::ConnectionId connectionId) const {
    for (const auto& session : _sessions) {
        // A session keeps its connection after its player has gone, so the id alone would still
        // match.
        if (session->_connection == connectionId && !session->IsPlayerGone() && session->GetState() != State::Gone) {
            return session.get();
        }
    }
    return nullptr;
}

CharacterSession* CharacterSessions::ExpectedOf(const std::string& characterId, const std::string& userId) const {
    for (const auto& session : _sessions) {
        if (session->GetState() == State::Expected && session->CharacterId() == characterId &&
            session->UserId() == userId) {
            return session.get();
        }
    }
    return nullptr;
}

// A separate list, so a caller may open or close sessions while going through it; closed ones
// remain valid until Sweep.
std::vector<CharacterSession*> CharacterSessions::All() const {
    std::vector<CharacterSession*> all;
    for (const auto& session : _sessions) {
        all.push_back(session.get());
    }
    return all;
}

bool CharacterSessions::Any(const std::function<bool(const CharacterSession&)>& test) const {
    return std::ranges::any_of(_sessions, [&](const auto& session) { return test(*session); });
}

size_t CharacterSessions::Count(const std::function<bool(const CharacterSession&)>& test) const {
    return std::ranges::count_if(_sessions, [&](const auto& session) { return test(*session); });
}

void CharacterSessions::Close(CharacterSession& session) {
    // The state changes first, so the look-ups that test for Gone pass it over, and its entity is
    // no longer marked as warping.
    session.SetState(State::Gone);
    const auto found = std::ranges::find_if(_sessions, [&](const auto& held) { return held.get() == &session; });
    if (found != _sessions.end()) {
        // Ownership moves before the emptied slot is erased; erasing first would destroy the
        // session at once.
        _closed.push_back(std::move(*found));
        _sessions.erase(found);
    }
}

void CharacterSessions::Sweep() {
    _closed.clear();
}

// Destroys open and closed sessions immediately, without waiting for their queues or marking them
// Gone, so pointers from the look-ups end here.
void CharacterSessions::Clear() {
    _sessions.clear();
    _closed.clear();
}

} // namespace Orvane::MMO
