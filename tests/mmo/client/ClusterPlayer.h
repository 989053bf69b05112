#pragma once

#include "TradeDriver.h"
#include "core/MovementState.h"
#include "engine/base/Task.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/objects/NetObjects.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/central/CentralMessages.h"
#include "mmo/servers/map/MapServerMessages.h"
#include "network/requests/CommonMessages.h"
#include "records/PlayerCharacterData.h"
#include "support/ServerProcess.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Orvane::MMO::Testing {

/// The keys by which the processes of a test's cluster, and the test's own client of the database service, know each
/// other.
constexpr const char* CLUSTER_KEY = "cluster-key-of-the-test";
constexpr const char* DATABASE_KEY = "database-key-of-the-test";

/// What starts a process of a test's cluster with the command line, in the test's folder, knowing the others by the
/// test's keys.
Orvane::Testing::ServerProcess::Options ClusterProcess(const std::filesystem::path& folder,
                                                       std::vector<std::string> arguments);

/// The real seconds since then.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The seed of a kill test's random draws: ORVANE_KILL_SEED when it is set, a fresh one else. The test prints it, so
/// that a failed run can be repeated.
uint32_t KillSeed();

struct ClusterPlayer;

/// The requests of a scripted player that its ledger counts.
enum class Request { Deposit, Withdrawal, GoldMail, MailClaim, ItemMove };

/// A request that a player sent and what came back for it. It is kept beyond the wait for its answer, which can come
/// later, while the player sends others.
struct Sent {
    Request request = Request::Deposit;
    int32_t amount = 0;
    /// For a gold mail, whose box it goes to; for a claim, whose box it comes from.
    ClusterPlayer* receiver = nullptr;
    std::optional<Engine::AckResponseCode> code;
    UITextKeys message = UITextKeys::NONE;

    bool IsGold() const { return request != Request::ItemMove; }
    bool IsMail() const { return request == Request::GoldMail || request == Request::MailClaim; }
    /// Whether the answer says what became of the request. None does while it is on its way, nor when it was never
    /// answered (the player's own client gave up on it, or lost the connection on which it went), nor when the server
    /// answers that it cannot tell itself.
    bool IsKnown() const {
        return code && *code != Engine::AckResponseCode::Timeout && message != UITextKeys::UI_ERROR_REQUEST_TIMEOUT;
    }
    bool IsDone() const { return code == Engine::AckResponseCode::Success && message == UITextKeys::NONE; }
};

/// What hears the answer to a sent request: it goes to its own request, so one that comes after the wait for it is
/// over tells of that request, not of the one sent next.
inline auto AnswerTo(const std::shared_ptr<Sent>& sent) {
    return [sent](const Engine::ResponseContext&, Engine::AckResponseCode code, const CodeResponse& response) {
        sent->code = code;
        sent->message = response.message;
    };
}

/// A scripted player of a cluster: its account, its character, its connection to a map server, where it walks its
/// character, and the ledger of what the servers acknowledged. Its gold is its side's in its trades, if it trades.
struct ClusterPlayer : TradeSide {
    using Clock = std::chrono::steady_clock;

    ResponseUserLoginMessage login;
    PlayerCharacterDataPtr character;
    std::unique_ptr<Engine::NetClient> map;
    bool isIn = false;
    /// Where the player walks its character, and when it last stepped.
    Vector3 at;
    Clock::time_point stepped;
    /// The map server put the character back, and listens to nothing else of it until the player's next step
    /// confirms that it stands there.
    bool isConfirmingTeleport = false;

    /// What the servers acknowledged, as the player counts it.
    int32_t bank = 0;
    /// Gold in the mails that have come for the player and that it has not claimed.
    int32_t inbox = 0;
    /// Gold of requests that were sent and never answered: those may or may not have been done. The player's own
    /// requests count in its gold and bank; a mail sent to it, or a claim of its own, in its box too.
    int32_t goldInDoubt = 0;
    int32_t inboxInDoubt = 0;
    int itemMovesInDoubt = 0;
    int acknowledged = 0;
    /// The requests in doubt, each until an answer comes that settles it.
    std::vector<std::shared_ptr<const Sent>> unsettled;

    /// Counts a request that the servers acknowledged.
    void Count(const Sent& sent);
    /// Keeps a request that was never answered in doubt, until an answer settles it.
    void Doubt(std::shared_ptr<const Sent> sent);
    /// Takes the answers that came after the player had stopped waiting for them.
    void Settle();

    MapEnterGameData Login() const {
        return {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = character->Id()};
    }
    /// Sends what waits on the map connection and hears what came, while it runs.
    void Pump() const;
    /// Tells the map server where the character stands now, moving so and facing that way, as its game would; the
    /// step after the server put it back confirms that.
    void SendPlace(MovementState movement, float yawDegrees);

private:
    void AddDoubt(const Sent& sent, int sign);
};

/// Logs scripted players in at the central server and onto map servers as their games do, and reads for them what the
/// database service stores.
class ClusterPlayerDriver {
public:
    /// What a test hears on a player's map connection beyond the player's own character.
    struct Listening {
        /// Registers the test's own messages on the new connection, before it starts.
        std::function<void(Engine::NetClient&)> listen;
        /// Hears each object that the map server spawns, the player's own character once its place is taken.
        std::function<void(const Engine::SpawnHeader&, bool isOwn)> onSpawn;
        /// Whether the entering waits, once it is accepted, until the character's own object has come.
        bool waitsForCharacter = false;
    };

    int centralPort = 0;
    /// How the test waits, keeping the connections going, until the condition holds or the seconds have passed:
    /// false when it did not hold.
    std::function<bool(double seconds, const std::function<bool()>& condition)> wait;
    /// The test's own client of the database service.
    std::function<DatabaseNetworkManager&()> database;
    /// Hears why a player could not log in or enter; when unset, nothing is said.
    std::function<void(const std::string&)> tell;
    /// Sets how a player connects to the central server and to a map server, before it does; UDP when unset.
    std::function<void(Engine::NetManager&)> carryCentral;
    std::function<void(Engine::NetEndpoint&)> carryMap;

    /// Logs the player in at the central server, registering it and making its character when it is new, and selects
    /// its character, while the character's map server has not joined the cluster yet too: the address of the map
    /// server that it is sent to, or none when any of it failed.
    std::optional<MMOWarpMessage> CentralLogin(ClusterPlayer& player, bool isNew) const;
    /// Enters the map server with the player's login, as the game does, on a new connection that takes a silent server
    /// for gone as soon as the game's does, and opens the account's storage: whether the player is in.
    bool Enter(ClusterPlayer& player, const MMOWarpMessage& server, const Listening& listening) const;

    /// The service's answer, or none when it did not come within the time.
    template <class T>
    std::optional<T> Stored(const Task<T>& task, double seconds = 10) const {
        if (!wait(seconds, [&] { return !task.IsRunning(); }))
            return std::nullopt;
        return task.Result();
    }

    /// Banks the gold in the player's account and puts a new item of each of the kinds in its storage, the bank's
    /// gold as the service answered going into the player's ledger: false when the service refused or did not answer.
    bool Stock(ClusterPlayer& player, int32_t gold, std::span<const int32_t> kinds) const;
    /// Sends the move of one of the items of the kinds between the player's bag and its account's storage, as they are
    /// stored now: from the storage when only it holds one, into it when only the bag does, and when both do, from it
    /// when `fromStorage` says so. False when the service did not answer or neither holds one.
    bool SendItemMove(ClusterPlayer& player, const std::vector<int32_t>& kinds,
                      const std::function<bool()>& fromStorage, const std::shared_ptr<Sent>& sent) const;
    /// The instance ids of the items of the kinds, by kind, once for each of them stored in the players' bags or their
    /// accounts' storages; none when the service did not answer.
    std::optional<std::map<int32_t, std::vector<std::string>>>
    ItemPlaces(const std::vector<const ClusterPlayer*>& players, const std::vector<int32_t>& kinds) const;
};

/// The kinds of item that the character carries, in its bag or equipped.
std::set<int32_t> KindsCarried(const PlayerCharacterData& character);

/// Expects each item of the kinds in one place, under one instance id that no other item has.
void ExpectEachItemInOnePlace(const std::map<int32_t, std::vector<std::string>>& places,
                              const std::vector<int32_t>& kinds);

} // namespace Orvane::MMO::Testing
