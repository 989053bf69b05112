#pragma once

#include "engine/base/ScopeExit.h"
#include "host/requests/RequestServer.h"
#include "mmo/database/records/DatabaseClientRef.h"
#include "mmo/servers/handlers/HoldingsChange.h"
#include "mmo/servers/map/CharacterSession.h"

#include <variant>

namespace Orvane::MMO {

/// How a change that the database stores with the character ended.
template <class Response>
struct Stored {
    /// Set when the change could not be made once its turn came: the character had gone, or could no longer pay.
    /// Nothing was sent then.
    UITextKeys refusal = UITextKeys::NONE;
    /// Done or Refused; never Unknown.
    DatabaseOutcome outcome = DatabaseOutcome::Refused;
    /// The database's answer, when it was done.
    Response response{};

    bool IsDone() const { return refusal == UITextKeys::NONE && outcome == DatabaseOutcome::Done; }
};

/// A map server's handler object for requests that change stored data. It answers as the host does, but every change
/// goes through the database service before the character is told of it. A character's requests are served one after
/// another, each once the one before has ended, and the database operations that they make take their turns in the
/// character's session.
class MMOServerRequestHandlers : public RequestServer {
public:
    /// The server instance's database client; null when there is none. Held across a wait, it answers Refused once
    /// the client has gone.
    static DatabaseClientRef Database();

    /// The session that plays the character: on its map server, its entity's; elsewhere the session that plays its
    /// record. Null when none does.
    static CharacterSession* SessionOf(const IPlayerCharacterData& character);

    /// Stores the character as it is now. The save takes its turn in the character's session, after whatever the
    /// session stores before it, and is sent again while its outcome is unknown. False when the store refused it.
    static Task<bool> SaveCharacter(const IPlayerCharacterData& character);

    /// The request of a change, made once the change's turn has come from a copy of the character as it then is and
    /// the fence of its write; or why the change can no longer be made.
    template <class Request>
    using ChangeOf = std::function<std::variant<Request, UITextKeys>(const IPlayerCharacterData& now, CharacterFence)>;
    /// What a change that is done gives the live character, with the database's answer and what the change made of
    /// the character's holdings, for the handler to lay on it where the answer says that the store kept them.
    template <class Response>
    using ApplyOf =
        std::function<void(IPlayerCharacterData& character, const Response& response, const HoldingsChange& change)>;

    /// Queues one change on the character's session and waits until the database has done or refused it: a change
    /// whose outcome is unknown is sent again, as it is, until the database says. Once it has waited a few seconds,
    /// its player hears that it is in progress. The change is built at its turn, so that what was queued before it
    /// has been taken into account, and applied to the character as soon as it is done, before anything queued after
    /// it (a save as the character leaves) takes the character as it is. From the request until then the character's
    /// holdings are being stored, which holds back the rules that change them: what is applied is what the change
    /// made of the character as it took it, never the copy.
    template <class Request, class Response>
    static Task<Stored<Response>> Store(Ref<CharacterSession> session, std::string what, ChangeOf<Request> change,
                                        Task<DatabaseApiResultOf<Response>> (IDatabaseClient::*operation)(Request),
                                        std::type_identity_t<ApplyOf<Response>> apply) {
        auto stored = std::make_shared<Stored<Response>>();
        if (!session) {
            stored->refusal = UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            co_return *stored;
        }
        const std::optional<ConnectionId> player = session->Connection();
        session->BeginHoldingsWrite();
        // What the change takes, once it is built at its turn.
        auto taken = std::make_shared<std::vector<std::string>>();
        const ScopeExit written([session, taken] {
            if (session) {
                session->EndStoringItems(*taken);
                session->EndHoldingsWrite();
            }
        });
        const DatabaseOutcome outcome = co_await session->Submit(
            what,
            [session, change = std::move(change), operation, apply = std::move(apply), stored, what,
             taken]() -> std::vector<DatabaseStep> {
                const IPlayerCharacterData* now = session ? session->Character() : nullptr;
                if (!now) {
                    stored->refusal = UITextKeys::UI_ERROR_NOT_LOGGED_IN;
                    return {};
                }
                PlayerCharacterDataPtr before = CopyOf(*now);
                std::variant<Request, UITextKeys> made = change(*now, session->NextFence());
                if (const UITextKeys* refusal = std::get_if<UITextKeys>(&made)) {
                    stored->refusal = *refusal;
                    return {};
                }
                Request request = std::get<Request>(std::move(made));
                const HoldingsChange changed(what, std::move(before), SnapshotIn(request));
                session->EndStoringItems(*taken);
                *taken = changed.TakenItemIds();
                session->BeginStoringItems(*taken);
                return {[request = std::move(request), operation, apply, session, stored,
                         changed](IDatabaseClient& database) {
                    return KeepReply<Response>(
                        (database.*operation)(request), stored, [apply, session, changed](const Response& response) {
                            if (IPlayerCharacterData* live = session ? session->Character() : nullptr) {
                                apply(*live, response, changed);
                            }
                        });
                }};
            },
            [session, player] {
                if (session) {
                    session->NoteToldInProgress();
                }
                TellInProgress(player);
            });
        stored->outcome = outcome;
        co_return *stored;
    }

    /// Sends a write that no character's session holds, on the server instance's database client, under the one id
    /// that the request carries, and again as it is while its outcome is unknown, until the database has done or
    /// refused it. `what` names it after "Cannot" in the log.
    template <class Client, class Request, class Response>
    static Task<DatabaseApiResultOf<Response>>
    WriteUntilAnswered(std::string what, Request request,
                       Task<DatabaseApiResultOf<Response>> (Client::*operation)(Request)) {
        return MMO::WriteUntilAnswered(&MMOServerRequestHandlers::Database, std::move(what), std::move(request),
                                       operation);
    }

    /// What the player hears of a change that the database did not do, by why: the service is not available when the
    /// server has no store or another server holds the character now (a refused write of it makes the session check
    /// which, and this waits for that), and otherwise the store's rule refused it, which `ruled` tells.
    static Task<UITextKeys> RefusalOf(Ref<CharacterSession> session, UITextKeys ruled);

    /// A copy of the character, to check a change on and to store as the change leaves it.
    static PlayerCharacterDataPtr CopyOf(const IPlayerCharacterData& character);

    /// The character as a request stores it with the change; null for one that stores no character.
    template <class Request>
    static PlayerCharacterDataPtr SnapshotIn(const Request& request) {
        if constexpr (requires { request.Snapshot.CharacterData; }) {
            return request.Snapshot.CharacterData;
        } else if constexpr (requires { request.CharacterData; }) {
            return request.CharacterData;
        } else {
            return nullptr;
        }
    }

protected:
    template <class Response>
    using AsyncRule = std::function<Task<Answer<Response>>(Ref<IPlayerCharacterData>)>;

    /// Waits a frame, finds the sender's character and answers with what the rule ends with, once the requests of the
    /// character that came before have ended. A character on its way to another map is answered at once, and nothing
    /// is asked of the database for it; the rule checks that the character is still there after each wait.
    template <class Response>
    Task<> ServeStored(RequestContext context, RequestResult<Response> result,
                       std::type_identity_t<AsyncRule<Response>> rule) {
        co_await NextFrame();
        IPlayerCharacterData* found = Users().TryGetPlayerCharacter(context.connectionId);
        Ref<CharacterSession> session = found ? SessionOf(*found) : nullptr;
        if (!found || !Database() || !session || IsMoving(*found, *session)) {
            result(AckResponseCode::Error, {.message = Unavailable(found)});
            co_return;
        }
        const Ref<IPlayerCharacterData> character(found);
        session->ServeOn(context.connectionId);
        // One request of the character at a time: the next one sees what this one changed.
        co_await Engine::Until([session] { return !session || !session->IsServingRequest(); });
        if (!character || !session || IsMoving(*character, *session)) {
            result(AckResponseCode::Error, {.message = Unavailable(character.Get())});
            co_return;
        }
        session->BeginRequest();
        const int toldBefore = session->TimesToldInProgress();
        const Answer<Response> answer = co_await [&]() -> Task<Answer<Response>> {
            const Engine::ScopeExit ended([session] {
                if (session) {
                    session->EndRequest();
                }
            });
            co_return co_await rule(character);
        }();
        // A player who heard that the request was in progress may have stopped waiting for its answer: it hears how
        // the request ended as well.
        if (session && session->TimesToldInProgress() != toldBefore) {
            TellOutcome(context.connectionId, answer.code == AckResponseCode::Success ? UITextKeys::UI_LABEL_SUCCESS
                                                                                      : answer.response.message);
        }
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

    /// Whether the character is on its way to another map. Its place there is being saved, and a save of it here
    /// after that would bring it back or give it what it has already spent.
    static bool IsWarping(const IPlayerCharacterData& character);
    static bool IsMoving(const IPlayerCharacterData& character, const CharacterSession& session) {
        return IsWarping(character) || session.GetState() == CharacterSessionState::Moving;
    }
    /// Whether a trade of the character waits to be stored: what it may give back cannot be spent meanwhile.
    static bool IsTradeBeingStored(const IPlayerCharacterData& character);
    /// Waits while a trade of the character waits to be stored, so that a rule after it sees how it ended; false once
    /// the character has gone.
    static Task<bool> TradeSettled(Ref<IPlayerCharacterData> character);

    /// Answers a request that cannot be served now: no character, no database, or the character is moving.
    UITextKeys Unavailable(IPlayerCharacterData* character) const;

private:
    template <class Response>
    static Task<DatabaseOutcome> KeepReply(Task<DatabaseApiResultOf<Response>> reply,
                                           std::shared_ptr<Stored<Response>> into,
                                           std::function<void(const Response&)> done) {
        DatabaseApiResultOf<Response> answered = co_await std::move(reply);
        if (answered.Outcome == DatabaseOutcome::Done) {
            into->response = std::move(answered.Response);
            done(into->response);
        }
        co_return answered.Outcome;
    }
    /// Tells the player that a request waits for the database, and will be answered once it is stored.
    static void TellInProgress(std::optional<ConnectionId> player);
    /// Tells the player how a request that was in progress ended.
    static void TellOutcome(ConnectionId player, UITextKeys outcome);
};

} // namespace Orvane::MMO
