/*
 * Plays one simulated player over a network connection, without a world of its own. Incoming
 * messages keep a table of seen objects and the bot's own id up to date. The tick drains those
 * messages, then reports due hits, picks a target, and strikes or walks. Nothing is played until
 * the host has spawned the bot's character, because a zero own id means that it is not in the
 * game. The call numbers and template sources come from loaded content, so the content must be
 * loaded before the knowledge is built.
 */
#include "CrowdBot.h"

#include "combat/actions/BaseLaunchingActionComponent.h"
#include "combat/actions/DefaultCharacterAttackComponent.h"
#include "combat/actions/SimulateActionTriggerData.h"
#include "combat/hits/HitRegisterMessage.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/objects/NameHash.h"
#include "engine/net/objects/NetObjects.h"
#include "engine/scene/Assets.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "entities/characters/CharacterInputState.h"
#include "entities/movement/protocol/EntityMovementFunctions.h"
#include "gamedata/GameInstance.h"
#include "host/JoinData.h"
#include "network/GameNetworkingConsts.h"
#include "network/messages/Notices.h"

namespace Orvane::Crowd {
namespace {

constexpr std::string_view PLAYER_TEMPLATE = "entities/players/warrior";
constexpr std::string_view MONSTER_TEMPLATES[] = {"entities/monsters/slime", "entities/monsters/wolf"};
constexpr std::string_view ITEM_DROP_TEMPLATE = "entities/world/item-drop";

/// A little under the warrior's speed, which the host checks.
constexpr float WALK_SPEED = 4;
constexpr float STRIKE_DISTANCE = 1.4f;
constexpr float PICKUP_DISTANCE = 1.5f;
// Longer than the hit delay, so an attack's claim has left the pending list before the next attack
// adds one.
constexpr double ATTACK_INTERVAL = 1.4;
/// The host accepts a report once it has timed the attack, which may take a few frames.
constexpr double HIT_REPORT_DELAY = 0.4;
/// Where a monster's body is, above its feet.
constexpr float BODY_HEIGHT = 0.55f;

// Plain movement may be lost, since the next tick sends a fresh position. Attacks and teleport
// confirmations are sent once and take the reliable route on the same channel.
constexpr Engine::Route STATE_ROUTE{BaseGameEntity::STATE_DATA_CHANNEL, Engine::DeliveryMethod::Sequenced};
constexpr Engine::Route ACTION_ROUTE{BaseGameEntity::STATE_DATA_CHANNEL, Engine::DeliveryMethod::ReliableOrdered};

// Drops the height, so that reach and walking are measured along the ground only.
Vector3 OverGround(Vector3 vector) {
    return {vector.x, 0, vector.z};
}

} // namespace

// Gives the same number that a spawn header carries as its source: the asset hash of a networked
// template, or the hash of the name for one without an identity.
uint32_t BotKnowledge::SourceOf(std::string_view name) {
    const auto& original = *Assets::Load<SceneObject>(std::string(name));
    const auto* identity = original.GetComponent<Engine::NetIdentity>();
    return identity ? static_cast<uint32_t>(identity->HashAssetId()) : Engine::NameHash(name);
}

// Reads the call numbers from a temporary copy of the player template, destroyed once they are
// known. An attack component that is not a launching one throws here, before any bot is made.
BotKnowledge BotKnowledge::FromContent(std::span<const std::string_view> monsterTemplates) {
    BotKnowledge knowledge;
    SceneObject* copy = Instantiate(*Assets::Load<SceneObject>(std::string(PLAYER_TEMPLATE)));
    auto& identity = *copy->GetComponent<Engine::NetIdentity>();
    const auto& character = *copy->GetComponent<BasePlayerCharacterEntity>();
    const auto& attack = dynamic_cast<const BaseLaunchingActionComponent&>(*character.AttackComponent());
    knowledge.triggerRelayCall = identity.ElementIndex(attack.TriggerRelayCall()).value();
    knowledge.pickupItemCall = identity.ElementIndex(character.PickupItemCall()).value();
    knowledge.enterWarpCall = identity.ElementIndex(character.EnterWarpCall()).value();
    Destroy(copy);
    for (const std::string_view name : monsterTemplates.empty() ? std::span(MONSTER_TEMPLATES) : monsterTemplates)
        knowledge.monsterSources.insert(SourceOf(name));
    knowledge.itemDropSource = SourceOf(ITEM_DROP_TEMPLATE);
    return knowledge;
}

// Keeps a reference to the knowledge, which must outlive the bot. The wander goal starts at home,
// so the first walk with nothing to do finds itself arrived and draws a new goal.
CrowdBot::CrowdBot(const BotKnowledge& knowledge, PlayerCharacterDataPtr character, float halfSide, uint32_t seed)
    : _knowledge(knowledge), _character(std::move(character)), _halfSide(halfSide), _random(seed),
      _home(_character->CurrentPosition()), _position(_home), _wanderGoal(_home) {
    RegisterHandlers();
}

// The key stays in the client, which is why Restart does not ask for it again.
void CrowdBot::Start(uint16_t port, const std::string& connectKey, const std::string& address) {
    _client.connectKey = connectKey;
    _client.Start(address, port);
}

// Forgets everything learned from the old host. The zero own id stops play until the new host
// spawns the character, while ticks go on updating and flushing the connection. The tally is kept
// across hosts.
void CrowdBot::Restart(const std::string& address, uint16_t port) {
    _client.Stop();
    _ownId = 0;
    _targetId = 0;
    _seen.clear();
    _triedDrops.clear();
    _pendingHits.clear();
    goal.reset();
    _client.Start(address, port);
}

// Searches everything seen, regardless of sight, leash or drops already tried, unlike Nearest,
// which chooses what to do next.
uint32_t CrowdBot::NearestOf(uint32_t source, Vector3 place) const {
    uint32_t nearest = 0;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& [objectId, seen] : _seen) {
        const float distance = Math::Distance(OverGround(seen.position), OverGround(place));
        if (seen.source == source && distance < nearestDistance) {
            nearest = objectId;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<Vector3> CrowdBot::PositionOf(uint32_t objectId) const {
    const Seen* seen = Engine::Find(_seen, objectId);
    return seen ? std::optional(seen->position) : std::nullopt;
}

// Dropped silently while the bot has no character, since the call is addressed to its object id.
void CrowdBot::Call(uint16_t call, uint32_t objectId) {
    if (IsPlaying())
        _client.Send({}, Engine::LayerMessage::ELEMENT, _ownId, call, objectId);
}

void CrowdBot::RegisterHandlers() {
    namespace Id = GameNetworkingConsts;
    using Engine::LayerMessage::SPAWN;
    _client.RegisterResponse(Engine::NetGameManager::ENTER_GAME);
    _client.RegisterResponse(Engine::NetGameManager::CLIENT_READY);
    // A bot hears everything that a player's client does, and minds only a little of it.
    const auto ignore = [](Engine::MessageContext&) {};
    // The blanket handlers go in before the specific ones, so that for an id in both, the specific
    // handler is the last one registered.
    for (Engine::MessageId id = Id::GameMessage; id <= Id::HitRegistration; ++id)
        _client.RegisterMessage(id, ignore);
    for (Engine::MessageId id = Engine::LayerMessage::CHANGE_SCENE; id <= Engine::LayerMessage::ELEMENT; ++id)
        _client.RegisterMessage(id, ignore);
    _client.RegisterMessage(SPAWN, [this](Engine::MessageContext& message) { ReceiveSpawn(message.reader); });
    // Forgetting an object also releases it as a target: ChooseTarget looks for another on the
    // next tick, and a pending hit on it is dropped.
    _client.RegisterMessage(Engine::LayerMessage::DESPAWN, [this](Engine::MessageContext& message) {
        _seen.erase(message.reader.Read<Engine::NetObjectId>());
    });
    _client.RegisterMessage(Id::EntityState, [this](Engine::MessageContext& message) { ReceiveState(message.reader); });
    // Experience given for other reasons is not counted, so this number can be set against the
    // attacks made.
    _client.RegisterMessage(Id::NotifyRewardExp, [this](Engine::MessageContext& message) {
        if (message.reader.Read<RewardNotice>().givenType == RewardGivenType::KillMonster)
            ++_tally.killRewards;
    });
    _client.RegisterMessage(Id::Warp, [this](Engine::MessageContext& message) {
        if (onWarp)
            onWarp(message.reader);
    });
    _client.RegisterMessage(Id::UpdateMapInfo, [this](Engine::MessageContext& message) {
        if (onMapInfo)
            onMapInfo(message.reader.Read<UpdateMapInfoMessage>().mapId);
    });
    // Runs on every connection, so a Restart goes through the whole join again.
    _client.onConnected.Add([this] { Join(); });
}

// Joins in two steps: it asks to enter, then uses the scene number in the answer to say that it is
// ready. A refusal at either step ends the chain without a retry.
void CrowdBot::Join() {
    const auto onReady = [this](const Engine::ResponseContext&, Engine::AckResponseCode code, const auto&) {
        if (code != Engine::AckResponseCode::Success)
            return;
        // Set rather than counted up, so a bot that moves between hosts still adds only one to the
        // run's total.
        _tally.joined = 1;
        if (onJoined)
            onJoined();
    };
    const auto onEnterAnswer = [this, onReady](const Engine::ResponseContext&, Engine::AckResponseCode code,
                                               const Engine::EnterGameResponse& response) {
        if (code != Engine::AckResponseCode::Success)
            return;
        if (onEntered)
            onEntered();
        // With enterExtra set, the same extra data goes out with both requests. Without it, the
        // character is sent only with this second one.
        const auto writeJoin = [this](Engine::WireWriter& writer) {
            if (enterExtra)
                enterExtra(writer);
            else
                writer.Record(JoinData{.character = _character});
        };
        _client.SendRequest(Engine::NetGameManager::CLIENT_READY, {.sceneNumber = response.sceneNumber}, onReady,
                            {.extra = writeJoin});
    };
    if (enterExtra)
        _client.SendRequest(Engine::NetGameManager::ENTER_GAME, {}, onEnterAnswer, {.extra = enterExtra});
    else
        _client.SendRequest(Engine::NetGameManager::ENTER_GAME, {}, onEnterAnswer);
}

// The spawn owned by this connection is the bot's own character, and its position replaces the
// home taken from the character's data. It is not put in the table, so the bot cannot target
// itself. Everything else is stored, even when neither monster nor drop, because NearestOf can
// search for any source.
void CrowdBot::ReceiveSpawn(Engine::WireReader& reader) {
    const auto header = reader.Read<Engine::SpawnHeader>();
    if (header.owner == _client.Id()) {
        _ownId = header.objectId;
        _position = _home = _wanderGoal = header.position;
        return;
    }
    _seen[header.objectId] = {header.position, _knowledge.monsterSources.contains(header.source),
                              header.source == _knowledge.itemDropSource, header.source};
}

// The fields must be read in the order they were written: id, input flags, attack data if
// attacking, transform if moving. The attack data is read only to get past it.
void CrowdBot::ReceiveState(Engine::WireReader& reader) {
    const auto objectId = reader.Read<uint32_t>();
    Seen* seen = Engine::Find(_seen, objectId);
    // A state for something whose spawn was not seen, or that has despawned, is ignored.
    if (!seen && objectId != _ownId)
        return;
    const auto inputState = reader.Read<CharacterInputState>();
    // With the moving flag masked out, moving and attacking together compare equal to attacking
    // alone, and plain moving compares equal to none.
    const CharacterInputState action = inputState & ~CharacterInputState::IsMoving;
    if (action == CharacterInputState::IsAttacking)
        reader.Read<AttackState>();
    else if (action != CharacterInputState::None)
        return; // Skills carry more than a bot cares to read.
    if (!Has(inputState, CharacterInputState::IsMoving))
        return;
    const SyncTransformMessage transform = ReadSyncTransformMessage3D(reader);
    // Without a table entry this is the bot's own character. The bot decides its own position, so
    // it heeds only a teleport.
    if (seen) {
        seen->position = transform.position;
    } else if (Has(transform.movementState, MovementState::IsTeleport)) {
        // The host has put the character back where it may be, and listens to nothing else until that is confirmed.
        _position = transform.position;
        _isConfirmingTeleport = true;
    }
}

// Messages come first, so that decisions use the newest positions. While playing and connected,
// each tick sends exactly one state, from Attack or from the walking branch. The flush stands
// outside the check because join requests must go out before there is a character.
void CrowdBot::Tick(double now, float deltaTime, bool isFighting) {
    _client.Update();
    if (IsPlaying() && _client.IsConnected()) {
        SendDueHits(now);
        ChooseTarget();
        const Seen* target = Engine::Find(_seen, _targetId);
        const float distance = target ? Math::Distance(OverGround(target->position), OverGround(_position)) : 0;
        if (target && target->isDrop && distance <= PICKUP_DISTANCE) {
            _client.Send({}, Engine::LayerMessage::ELEMENT, _ownId, _knowledge.pickupItemCall, _targetId);
            // Each drop is asked for once, whatever the host answers. Otherwise a refused drop
            // would stay the nearest one and hold the bot there.
            _triedDrops.insert(_targetId);
            ++_tally.pickups;
            _targetId = 0;
        }
        // A set goal suppresses attacks but not pickups. Between blows the bot takes the walking
        // branch, which keeps it close to a monster that moves.
        if (!goal && target && target->isMonster && distance <= STRIKE_DISTANCE && isFighting &&
            now >= _nextAttackTime) {
            Attack(now, _targetId);
        } else {
            Walk(deltaTime);
            SendState(false, 0);
        }
    }
    _client.Flush();
}

// Reach is measured from where the bot stands, the leash from its home. With the default leash of
// 30, a bot 20 from home skips a monster 15 farther out, at 35, though it is well within sight.
uint32_t CrowdBot::Nearest(bool drops, float reach) const {
    uint32_t nearest = 0;
    float nearestDistance = reach;
    for (const auto& [objectId, seen] : _seen) {
        if ((drops ? !seen.isDrop || _triedDrops.contains(objectId) : !seen.isMonster) ||
            Math::Distance(OverGround(seen.position), OverGround(_home)) > leash)
            continue;
        const float distance = Math::Distance(OverGround(seen.position), OverGround(_position));
        if (distance < nearestDistance) {
            nearest = objectId;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Keeps a target until it despawns or is picked up, so a chase may lead past the leash. When
// choosing afresh, a drop wins over a monster, however near the monster is.
void CrowdBot::ChooseTarget() {
    if (_targetId != 0 && _seen.contains(_targetId))
        return;
    _targetId = Nearest(true, sight);
    if (_targetId == 0)
        _targetId = Nearest(false, sight);
}

// Heads for the goal if set, then the target, then the wander point. The stopping distances lie
// inside the acting ones: 0.75 against 1.5 for a drop, 0.98 against 1.4 for a monster.
void CrowdBot::Walk(float deltaTime) {
    const Seen* target = this->goal ? nullptr : Engine::Find(_seen, _targetId);
    Vector3 goal = this->goal ? *this->goal : target ? target->position : _wanderGoal;
    const float stopAt = this->goal       ? 0.3f
                         : !target        ? 0.5f
                         : target->isDrop ? PICKUP_DISTANCE * 0.5f
                                          : STRIKE_DISTANCE * 0.7f;
    Vector3 offset = OverGround(goal - _position);
    float distance = Math::Length(offset);
    if (!target && !this->goal && distance <= stopAt) {
        // Anywhere within the reach of home, and never farther: two bots of one home stand within twice the reach.
        std::uniform_real_distribution<float> unit(0, 1);
        const float angle = unit(_random) * 2 * glm::pi<float>();
        // The square root spreads points evenly over the disc. With a wander of 15, a draw of 0.25
        // gives 7.5: a quarter of the draws fall in the inner half, which is a quarter of the
        // area.
        const float radius = wander * std::sqrt(unit(_random));
        _wanderGoal = {std::clamp(_home.x + radius * std::cos(angle), -_halfSide, _halfSide), 0,
                       std::clamp(_home.z + radius * std::sin(angle), -_halfSide, _halfSide)};
        goal = _wanderGoal;
        offset = OverGround(goal - _position);
        distance = Math::Length(offset);
    }
    _isMoving = distance > stopAt;
    // Keeps the old facing when almost on the spot, where the division would give no usable
    // direction.
    if (distance > 0.01f)
        _facing = offset / distance;
    // The step never goes past the stopping distance. At 1.1 from a monster with a delta of 0.05,
    // full speed would give 0.2, but the bot moves only 0.12.
    if (_isMoving)
        _position += _facing * std::min(WALK_SPEED * deltaTime, distance - stopAt);
}

// One random seed goes into the state, the trigger and the later hit claim, tying the three
// together. The bot stands still for the blow and aims along the facing left by its last walk.
void CrowdBot::Attack(double now, uint32_t targetId) {
    const int32_t seed = std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MAX)(_random);
    _nextAttackTime = now + ATTACK_INTERVAL;
    _isMoving = false;
    SendState(true, seed);
    // The host waits for the trigger's time before it takes the claim, and keeps hits that come before the trigger.
    const SimulateActionTriggerData trigger{
        .simulateSeed = seed,
        .aimPosition = AimPosition::CreateDirection(_position + Math::UP, _facing),
    };
    _client.Send(ACTION_ROUTE, Engine::LayerMessage::ELEMENT, _ownId, _knowledge.triggerRelayCall, trigger);
    _pendingHits.push_back({now + HIT_REPORT_DELAY, seed, targetId});
    ++_tally.attacks;
}

void CrowdBot::SendState(bool isAttacking, int32_t seed) {
    MovementState movement = MovementState::IsGrounded;
    if (_isMoving)
        movement |= MovementState::Forward;
    // Clears the flag as it reads it, so a teleport is confirmed by one message.
    if (std::exchange(_isConfirmingTeleport, false))
        movement |= MovementState::IsTeleport;
    SyncTransformMessage transform;
    transform.movementState = movement;
    transform.position = _position;
    // The angle is measured from the z axis towards x: facing (0, 0, 1) gives 0 degrees and (1, 0,
    // 0) gives 90.
    transform.compressedYaw = GetCompressedAngle(std::atan2(_facing.x, _facing.z) * Math::RAD_TO_DEG);
    transform.timestamp = _client.ServerTimestamp();
    // Set even when standing still, because this flag tells the reader that a transform follows.
    // Whether the bot walks is told by the Forward flag instead.
    CharacterInputState inputState = CharacterInputState::IsMoving;
    if (isAttacking)
        inputState |= CharacterInputState::IsAttacking;
    const bool isReliable = isAttacking || Has(movement, MovementState::IsTeleport);
    _client.Send(isReliable ? ACTION_ROUTE : STATE_ROUTE, GameNetworkingConsts::EntityState,
                 [&](Engine::WireWriter& writer) {
                     writer.Packed(_ownId);
                     writer.Packed(static_cast<uint16_t>(inputState));
                     if (isAttacking)
                         writer.Record(AttackState{.simulateSeed = seed});
                     transform.Transfer(writer, false);
                 });
}

// Sends each claim whose time has come and removes it in the same pass. If the target has
// despawned, the claim is removed unsent, though the attack stays in the tally.
void CrowdBot::SendDueHits(double now) {
    std::erase_if(_pendingHits, [&](const PendingHit& hit) {
        if (now < hit.dueTime)
            return false;
        if (const Seen* target = Engine::Find(_seen, hit.targetId)) {
            // Uses the target's latest position, not the one at the time of the blow. A monster
            // now at (3, 0, 5) is hit at (3, 0.55, 5).
            const HitData data{.objectId = hit.targetId, .hitPoint = target->position + Math::UP * BODY_HEIGHT};
            _client.Send(ACTION_ROUTE, GameNetworkingConsts::HitRegistration,
                         HitRegisterMessage{.randomSeed = hit.seed, .hits = {data}});
        }
        return true;
    });
}

} // namespace Orvane::Crowd
