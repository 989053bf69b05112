#pragma once

#include <functional>
#include <optional>
#include <random>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "core/Vocabulary.h"
#include "engine/net/messaging/NetClient.h"
#include "records/PlayerCharacterData.h"

namespace Orvane::Crowd {

/// What a bot must know of the game that the wire does not tell: how the player's template numbers its calls, and
/// which templates monsters and drops are spawned from. A bot process reads it from the same content as the host.
struct BotKnowledge {
    uint16_t triggerRelayCall = 0;
    uint16_t pickupItemCall = 0;
    uint16_t enterWarpCall = 0;
    std::unordered_set<uint32_t> monsterSources;
    uint32_t itemDropSource = 0;

    /// The monsters are those of the crowd's dens unless named.
    static BotKnowledge FromContent(std::span<const std::string_view> monsterTemplates = {});
    /// What the host names a template by when it spawns a copy.
    static uint32_t SourceOf(std::string_view name);
};

/// What a bot has done, for the run's report.
struct BotTally {
    int joined = 0;
    int attacks = 0;
    int killRewards = 0;
    int pickups = 0;
};

/// A light player: a client connection that joins with a real character and plays it through the game's own
/// messages, without a world of its own. It walks to the nearest monster it sees and strikes it, reporting its hits as
/// a client does, and picks up what drops.
class CrowdBot {
public:
    /// It wanders no farther than `halfSide` from the origin along either axis.
    CrowdBot(const BotKnowledge& knowledge, PlayerCharacterDataPtr character, float halfSide, uint32_t seed);
    CrowdBot(const CrowdBot&) = delete;

    void Start(uint16_t port, const std::string& connectKey, const std::string& address = "127.0.0.1");
    /// Leaves the host and joins another, as after a warp.
    void Restart(const std::string& address, uint16_t port);
    /// Takes in what has arrived, plays one logic tick, and sends. `isFighting` false lets it only walk.
    void Tick(double now, float deltaTime, bool isFighting);
    void Stop() { _client.Stop(); }
    bool IsPlaying() const { return _ownId != 0; }
    const BotTally& Tally() const { return _tally; }

    /// Where it is, as it last told the host.
    Vector3 Position() const { return _position; }
    /// The thing spawned from the template of this source that is nearest to the place, or 0.
    uint32_t NearestOf(uint32_t source, Vector3 place) const;
    /// Where something seen is.
    std::optional<Vector3> PositionOf(uint32_t objectId) const;
    /// Where to walk, before anything else; without one it fights.
    std::optional<Vector3> goal;
    /// How far it looks for something to do: a little under what the crowd's host lets it see.
    float sight = 25;
    /// How far from home it goes after monsters and loot. Without a leash the crowd's bots gather at the dens.
    float leash = 30;
    /// How far from home it wanders when it sees nothing to do, in any direction.
    float wander = 15;
    /// Its connection, for the requests of a player's windows.
    Engine::NetClient& Client() { return _client; }
    /// Calls one of its character's calls on the host.
    void Call(uint16_t call, uint32_t objectId);

    /// What it sends with its entering, on a server of the cluster, in place of a LAN player's character.
    std::function<void(Engine::WireWriter&)> enterExtra;
    /// Once a host has answered its entering, before it says that it is ready.
    std::function<void()> onEntered;
    /// Once a host has taken it in.
    std::function<void()> onJoined;
    /// When the host sends it to another server.
    std::function<void(Engine::WireReader&)> onWarp;
    /// When the host says which map it serves, before it takes the player in.
    std::function<void(const std::string& mapId)> onMapInfo;

private:
    struct Seen {
        Vector3 position;
        bool isMonster = false;
        bool isDrop = false;
        uint32_t source = 0;
    };
    struct PendingHit {
        double dueTime = 0;
        int32_t seed = 0;
        uint32_t targetId = 0;
    };

    void RegisterHandlers();
    void Join();
    void ReceiveSpawn(Engine::WireReader& reader);
    void ReceiveState(Engine::WireReader& reader);

    /// The nearest thing of a kind within reach, or 0.
    uint32_t Nearest(bool drops, float reach) const;
    void ChooseTarget();
    void Walk(float deltaTime);
    void Attack(double now, uint32_t targetId);
    void SendState(bool isAttacking, int32_t seed);
    void SendDueHits(double now);

    const BotKnowledge& _knowledge;
    PlayerCharacterDataPtr _character;
    float _halfSide;
    Engine::NetClient _client;
    std::mt19937 _random;
    std::unordered_map<uint32_t, Seen> _seen;
    std::unordered_set<uint32_t> _triedDrops;
    std::vector<PendingHit> _pendingHits;
    BotTally _tally;
    uint32_t _ownId = 0;
    uint32_t _targetId = 0;
    /// Where it joined. It keeps near, so that the crowd stays as thinly spread as it began.
    Vector3 _home;
    Vector3 _position;
    Vector3 _facing = Math::FORWARD;
    Vector3 _wanderGoal;
    double _nextAttackTime = 0;
    bool _isMoving = false;
    bool _isConfirmingTeleport = false;
};

} // namespace Orvane::Crowd
