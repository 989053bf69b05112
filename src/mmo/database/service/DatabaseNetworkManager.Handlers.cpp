#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/cache/LocalDatabaseCache.h"
#include "mmo/database/service/HandlerAnswers.h"

// Each handler takes the turn of what it works on, reads the cache unless reading it is off, asks the store, and tells
// the cache what the store now holds once it has committed. The answer is success with the record, or an error with
// the record at its defaults, marked as refused when a rule of the store refused and as unknown otherwise.

namespace Orvane::MMO {

using Detail::AnswerError;
using Detail::Refuse;

void DatabaseNetworkManager::RegisterRequests() {
#define ORVANE_REGISTER_DATABASE_REQUEST(id, name, operation, RequestRecord, ResponseRecord)                           \
    Server().RegisterRequestHandler(                                                                                   \
        DatabaseRequests::name,                                                                                        \
        [this](Engine::RequestContext context, RequestRecord request, Engine::RequestResult<ResponseRecord> result) {  \
            /* A database request is its record alone: bytes after it mean that the sender speaks another version. */  \
            if (!context.extra.empty())                                                                                \
                Refuse(result);                                                                                        \
            else                                                                                                       \
                Serve(&DatabaseNetworkManager::name, std::move(context), std::move(request), std::move(result));       \
        });                                                                                                            \
    Client().RegisterResponse(DatabaseRequests::name);
    ORVANE_ALL_DATABASE_REQUESTS(ORVANE_REGISTER_DATABASE_REQUEST)
#undef ORVANE_REGISTER_DATABASE_REQUEST
}

template <class Request, class Response>
Engine::Task<> DatabaseNetworkManager::Serve(
    Engine::Task<> (DatabaseNetworkManager::*handler)(Engine::RequestContext, Request, Engine::RequestResult<Response>),
    Engine::RequestContext context, Request request, Engine::RequestResult<Response> result) {
    ++_pendingRequests;
    const ScopeExit done([this] { --_pendingRequests; });
    const double arrived = Time::Steady();
    const ScopeExit timed([this, arrived] {
        const double milliseconds = (Time::Steady() - arrived) * 1000;
        if (std::is_same_v<Request, UpdateCharacterReq> || std::is_same_v<Request, SaveCharacterReq>)
            _saveDurations.Add(milliseconds);
        else if (std::is_same_v<Request, ReadCharacterForPlayReq>)
            _readForPlayDurations.Add(milliseconds);
        else if (std::is_same_v<Request, ValidateAccessTokenReq>)
            _accessTokenDurations.Add(milliseconds);
    });
    // Once the handler has begun, the store's transaction may have begun too: a failure or a stop from then on, even
    // one after the commit, cannot tell whether the request was done. Only the first answer counts, so these reach the
    // requester only when the handler did not answer.
    const uint64_t replays = StoreReplayCount();
    try {
        co_await (this->*handler)(std::move(context), std::move(request), result);
    } catch (const Engine::Cancelled&) {
        AnswerError(result, DatabaseOutcome::Unknown);
        throw;
    } catch (const std::exception& failure) {
        // What the store threw is the back-end's to write.
        if (BaseDatabase* backend = Database()) {
            backend->LogException(std::string(LogTag), failure);
        } else {
            Log::Exception(LogTag, failure);
        }
    }
    AnswerError(result, DatabaseOutcome::Unknown);
    co_await ForgetCacheAfterReplays(replays);
}

uint64_t DatabaseNetworkManager::StoreReplayCount() const {
    BaseDatabase* backend = Database();
    try {
        return backend ? backend->Store().ReplayCount() : 0;
    } catch (const std::exception&) {
        // A store that cannot open has answered nothing.
        return 0;
    }
}

Engine::Task<> DatabaseNetworkManager::ForgetCacheAfterReplays(uint64_t replaysBefore) {
    if (StoreReplayCount() != replaysBefore)
        co_await Cache().Clear();
}

DatabaseStore& DatabaseNetworkManager::Store() const {
    BaseDatabase* backend = Database();
    if (!backend)
        throw std::runtime_error("The database service has no back-end");
    return backend->Store();
}

IDatabaseCache& DatabaseNetworkManager::Cache() {
    if (!_databaseCache)
        _databaseCache = std::make_shared<LocalDatabaseCache>();
    return *_databaseCache;
}

Engine::Task<> DatabaseNetworkManager::ForgetSnapshot(const CharacterSnapshot& snapshot) {
    if (snapshot)
        co_await Cache().RemovePlayerCharacter(snapshot.CharacterData->Id());
}

Engine::Task<> DatabaseNetworkManager::ForgetMembers(const SocialGroupData* group, bool isGuild) {
    if (!group)
        co_return;
    for (const SocialCharacterData& member : group->GetMembers()) {
        if (isGuild) {
            co_await Cache().SetPlayerCharacterGuildIdAndRole(member.id, 0, 0);
            co_await Cache().SetSocialCharacterGuildIdAndRole(member.id, 0, 0);
        } else {
            co_await Cache().SetPlayerCharacterPartyId(member.id, 0);
            co_await Cache().SetSocialCharacterPartyId(member.id, 0);
        }
    }
}

} // namespace Orvane::MMO
