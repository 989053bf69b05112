#pragma once

#include "core/Vocabulary.h"
#include "engine/base/DurationHistogram.h"
#include "engine/net/NetManager.h"
#include "gamedata/settings/GuildRoleData.h"
#include "mmo/database/cache/IDatabaseCache.h"
#include "mmo/database/records/IDatabaseClient.h"
#include "mmo/database/records/IGuildRequestDatabaseClient.h"
#include "mmo/database/service/KeyedTurns.h"
#include "mmo/database/store/BaseDatabase.h"

namespace Orvane::MMO {

/// The database service. Started as a server, it answers the database requests of the other server processes from
/// its cache and its back-end; started as a client, it is that process's way to the service.
///
/// A server accepts only peers that present its connect key, and listens where `bindAddress` says: loopback unless
/// the other servers are on other machines. Each request is answered once, in the order of its user, character, guild,
/// party or storage: a write is answered after its commit, and the cache learns of it then.
class DatabaseNetworkManager : public Engine::NetManager, public IDatabaseClient, public IGuildRequestDatabaseClient {
public:
    static constexpr std::string_view LogTag = "DatabaseNetworkManager";

    /// The back-end in use; when it is unset or gone, the first of the options.
    Ref<BaseDatabase> database;
    std::vector<Ref<BaseDatabase>> databaseOptions;
    /// Reads go past the cache to the back-end; writes still go through it.
    bool disableCacheReading = false;
    /// How long a client waits for the service to answer a request; after that the request counts as unanswered.
    int requestTimeoutMilliseconds = 30000;
    /// How long a client's connection may go unanswered before it is given up and made anew. The service answers the
    /// connection's question of each second at once, whatever its requests wait for; one that was killed and started
    /// again is silent on the old connection, which would otherwise take 10 s or more to time out.
    static constexpr double SILENCE_SECONDS = 2;

    static void Describe(TypeBuilder<DatabaseNetworkManager>& type);

    DatabaseNetworkManager();

    BaseDatabase* Database() const;
    void SetDatabase(BaseDatabase* value) { database = value; }
    /// An index outside the options changes nothing.
    void SetDatabaseByOptionIndex(int32_t index);
    /// Requests go out only while it is a client of the service; between losing it and connecting again they fail.
    bool IsReachable() const override { return IsClient(); }
    /// Starts the client again each second that it is not one, for as long as it lives: after the service was lost,
    /// and after a try to connect again that the service did not answer in time, as when it is still stalled. A server
    /// process runs this beside its client, so that what waits for the service is sent once it is back.
    static Engine::Task<> KeepConnected(Ref<DatabaseNetworkManager> client);
    bool DisableCacheReading() const { return disableCacheReading; }
    void SetDisableCacheReading(bool value) { disableCacheReading = value; }
    IDatabaseCache* DatabaseCache() const { return _databaseCache.get(); }
    void SetDatabaseCache(std::shared_ptr<IDatabaseCache> cache) { _databaseCache = std::move(cache); }

    /// The roles of a new guild, the leader's first, for the whole process.
    static const std::vector<GuildRoleData>& GuildMemberRoles() { return _guildMemberRoles; }
    static void SetGuildMemberRoles(std::vector<GuildRoleData> roles) { _guildMemberRoles = std::move(roles); }
    /// The experience that each guild level needs for the next, for the whole process.
    static const std::vector<int32_t>& GuildExpTree() { return _guildExpTree; }
    static void SetGuildExpTree(std::vector<int32_t> tree) { _guildExpTree = std::move(tree); }
    /// Returns both to the defaults that a new process has.
    static void ResetGuildDefaults();
    /// The guilds that the service makes and levels follow the game's own rules, once its data has loaded.
    static void TakeGuildDefaultsFromGame();

    /// Requests still being worked on, for a clean stop.
    int PendingRequests() const { return _pendingRequests; }
    /// How long the character saves took from their arrival to their answers.
    const Engine::DurationHistogram& SaveDurations() const { return _saveDurations; }
    /// The same of the reads of characters that come into play, and of the checks of their logins.
    const Engine::DurationHistogram& ReadForPlayDurations() const { return _readForPlayDurations; }
    const Engine::DurationHistogram& AccessTokenDurations() const { return _accessTokenDurations; }

    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_OVERRIDE_DATABASE_OPERATION)
    ORVANE_GUILD_REQUEST_DATABASE_REQUESTS(ORVANE_OVERRIDE_DATABASE_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_OVERRIDE_DATABASE_OPERATION)

    /// What an answer's code and the bytes after its record tell of the outcome. The service marks each error with one
    /// byte after the record: Refused when a rule refused the request, Unknown when it may have been done.
    static DatabaseOutcome OutcomeOf(Engine::AckResponseCode code, std::span<const uint8_t> mark);

protected:
    /// Any number of server processes may connect, and none by web socket. Runs before the service serves.
    virtual void Initialize();
    void RegisterMessages() override;
    /// A client also gives up a connection that the service has stopped answering, and connects again at once.
    void Update() override;
    void OnBeforeStart() override;
    void OnStartServer() override;

    ORVANE_ALL_DATABASE_REQUESTS(ORVANE_DECLARE_DATABASE_HANDLER)

    /// How many writes the store has answered from what it kept of their operation ids; 0 without a store.
    uint64_t StoreReplayCount() const;
    /// To be called once a request's handler is done. When the store has answered any write from what it kept since
    /// the count was taken, the cache may now hold that old answer, or miss what the first try of the write did, and
    /// is emptied.
    Engine::Task<> ForgetCacheAfterReplays(uint64_t replaysBefore);

private:
    void RegisterRequests();
    template <class Request, class Response>
    Engine::Task<> Serve(Engine::Task<> (DatabaseNetworkManager::*handler)(Engine::RequestContext, Request,
                                                                           Engine::RequestResult<Response>),
                         Engine::RequestContext context, Request request, Engine::RequestResult<Response> result);

    /// Sends one request to the service and waits for its answer; a failed exchange is logged, and its outcome told
    /// as the service marked it.
    template <class Request, class Response>
    Engine::Task<DatabaseApiResultOf<Response>> SendRequest(Request request, uint16_t requestType,
                                                            std::string_view functionName);

    /// The back-end's store; throws when there is no back-end.
    DatabaseStore& Store() const;
    IDatabaseCache& Cache();
    /// Tells the cache that a character stored with a write is to be read from the store again: the store keeps what a
    /// save may not change.
    Engine::Task<> ForgetSnapshot(const CharacterSnapshot& snapshot);
    /// One of an account's two sums, its gold or its cash: how the store reads and changes it, and how the cache keeps
    /// it.
    struct UserAmount {
        Engine::Task<int32_t> (DatabaseStore::*read)(std::string userId);
        Engine::Task<std::optional<int32_t>> (DatabaseStore::*change)(std::string userId, int32_t changeAmount,
                                                                      const OperationId& op,
                                                                      CharacterSnapshot snapshot);
        Engine::Task<DatabaseCacheResult<int32_t>> (IDatabaseCache::*cached)(std::string userId);
        Engine::Task<bool> (IDatabaseCache::*keep)(std::string userId, int32_t amount);
    };
    static const UserAmount GOLD;
    static const UserAmount CASH;
    /// The sum as the cache holds it, or else as the store does, which the cache then keeps. The caller holds the
    /// account's turn.
    Engine::Task<int32_t> ReadUserAmount(std::string userId, UserAmount amount);
    /// Adds the change to the sum, with the character's snapshot in the same transaction, under the account's and the
    /// character's turns: the new sum, or none when the store refused it.
    Engine::Task<std::optional<int32_t>> ChangeUserAmount(std::string userId, UserAmount amount, int32_t changeAmount,
                                                          OperationId op, CharacterSnapshot snapshot);
    /// Has the store create the building or write it again, under the map's turn, and keeps what the store wrote in
    /// the map's table in the cache, when the cache has that table: what the store wrote, or none when it refused.
    Engine::Task<BuildingSaveDataPtr> WriteBuilding(std::string mapName, BuildingSaveDataPtr building, OperationId op,
                                                    bool isNew);
    /// Tells the cache that the members of a dissolved party or guild are in none.
    Engine::Task<> ForgetMembers(const SocialGroupData* group, bool isGuild);

    static std::vector<GuildRoleData> DefaultGuildMemberRoles();

    static inline std::vector<GuildRoleData> _guildMemberRoles = DefaultGuildMemberRoles();
    static inline std::vector<int32_t> _guildExpTree;

    std::shared_ptr<IDatabaseCache> _databaseCache;
    KeyedTurns _turns;
    int _pendingRequests = 0;
    Engine::DurationHistogram _saveDurations;
    Engine::DurationHistogram _readForPlayDurations;
    Engine::DurationHistogram _accessTokenDurations;
};

} // namespace Orvane::MMO
