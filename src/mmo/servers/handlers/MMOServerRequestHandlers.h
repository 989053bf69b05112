#pragma once

#include "host/requests/RequestServer.h"
#include "mmo/database/records/DatabaseClientRef.h"
#include "mmo/servers/map/CharacterSession.h"

#include <set>

namespace Orvane::MMO {

/// Clears a character's busy mark when the request is over, however it ends.
class BusyScope {
public:
    BusyScope(std::function<void()> end) : _end(std::move(end)) {}
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
        if (_end) {
            _end();
        }
    }

private:
    std::function<void()> _end;
};

/// A map server's handler object for requests that change stored data. It answers as the host does, but every change
/// goes through the database service before the character is told of it, and the character is saved at once.
class MMOServerRequestHandlers : public RequestServer {
public:
    /// The longest pause between two tries of a request whose outcome is unknown, in seconds: the first comes after
    /// one second, and each after that twice as long as the one before, up to this.
    static constexpr double MAX_RETRY_PAUSE_SECONDS = 8;

    /// The server instance's database client; null when there is none. Held across a wait, it answers Refused once
    /// the client has gone.
    static DatabaseClientRef Database();

    /// The session that holds the character on its map server; null for a character that no map server holds.
    static CharacterSession* SessionOf(const IPlayerCharacterData& character);

    /// Stores the character as it is now. On a map server the save takes its turn in the character's session, after
    /// whatever the session stores before it, and is sent again while its outcome is unknown. False when the store
    /// refused it, or could not be reached by a character that has no session.
    static Task<bool> SaveCharacter(const IPlayerCharacterData& character);

protected:
    template <class Response>
    using AsyncRule = std::function<Task<Answer<Response>>(Ref<IPlayerCharacterData>)>;

    /// Waits a frame, finds the sender's character and answers with what the rule ends with. The character is busy
    /// meanwhile, and its session knows that a request stores it; the rule checks that it is still there after each
    /// wait.
    template <class Response>
    Task<> ServeStored(RequestContext context, RequestResult<Response> result,
                       std::type_identity_t<AsyncRule<Response>> rule) {
        co_await NextFrame();
        IPlayerCharacterData* character = Users().TryGetPlayerCharacter(context.connectionId);
        if (!character || !Database() || IsWarping(*character) || !TryBegin(character->Id())) {
            result(AckResponseCode::Error, {.message = Unavailable(character)});
            co_return;
        }
        const std::string id = character->Id();
        const Ref<CharacterSession> session = SessionOf(*character);
        if (session) {
            session->BeginRequest();
        }
        BusyScope busy([this, id, session] {
            End(id);
            if (session) {
                session->EndRequest();
            }
        });
        const Answer<Response> answer = co_await rule(Ref<IPlayerCharacterData>(character));
        result(answer.code, answer.response);
    }

    /// As ServeStored, for a request that only reads what is stored: it neither waits for the character's changes nor
    /// holds them up, so a screen may load its list and its badge at once.
    template <class Response>
    Task<> ServeRead(RequestContext context, RequestResult<Response> result,
                     std::type_identity_t<AsyncRule<Response>> rule) {
        co_await NextFrame();
        IPlayerCharacterData* character = Users().TryGetPlayerCharacter(context.connectionId);
        if (!character || !Database() || IsWarping(*character)) {
            result(AckResponseCode::Error, {.message = Unavailable(character)});
            co_return;
        }
        const Answer<Response> answer = co_await rule(Ref<IPlayerCharacterData>(character));
        result(answer.code, answer.response);
    }

    /// Marks the character busy with a request of this handler object, so that a request repeated before the first
    /// is done is refused instead of served twice. False if it was busy already.
    bool TryBegin(const std::string& characterId) { return _busy.insert(characterId).second; }
    void End(const std::string& characterId) { _busy.erase(characterId); }

    /// Whether the character is on its way to another map. Its place there is being saved, and a save of it here
    /// after that would bring it back or give it what it has already spent.
    static bool IsWarping(const IPlayerCharacterData& character);

    /// Answers a request that cannot be served now: no character, no database, or the character is busy.
    UITextKeys Unavailable(IPlayerCharacterData* character) const;

private:
    std::set<std::string> _busy;
};

} // namespace Orvane::MMO
