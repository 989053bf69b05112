#include "engine/net/objects/NetPlayers.h"

#include <cmath>

#include "engine/base/ScopeExit.h"

#include "engine/net/NetGameManager.h"
#include "engine/net/objects/InterestManager.h"

namespace Orvane::Engine {
namespace {

/// Returns false if it was there already.
template <class T>
bool InsertSorted(std::vector<T>& sorted, T value) {
    const auto place = std::ranges::lower_bound(sorted, value);
    if (place != sorted.end() && *place == value) {
        return false;
    }
    sorted.insert(place, value);
    return true;
}

void SortAndDeduplicate(std::vector<NetObjectId>& ids) {
    // They mostly come sorted, from lists that are.
    if (!std::ranges::is_sorted(ids)) {
        std::ranges::sort(ids);
    }
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace

std::vector<NetIdentity*> NetPlayers::Observers() const {
    std::vector<NetIdentity*> observers;
    for (const auto& [connectionId, player] : _players) {
        for (const NetObjectId objectId : player.ownedObjects) {
            if (NetIdentity* observer = _manager.Objects().Find(objectId); observer && player.IsReady()) {
                observers.push_back(observer);
            }
        }
    }
    return observers;
}

void NetPlayers::SetSubscriptions(NetIdentity& observer, std::span<const NetObjectId> visible) {
    if (NetPlayer* player = Edit(observer.ConnectionId())) {
        observer._observed.assign(visible.begin(), visible.end());
        SortAndDeduplicate(observer._observed);
        Reconcile(*player, false, &observer);
    }
}

void NetPlayers::SetReady(ConnectionId connectionId) {
    NetPlayer* player = Edit(connectionId);
    if (!player || player->IsReady()) {
        return;
    }
    player->stage = NetPlayer::Stage::Ready;
    for (const NetObjectId objectId : player->ownedObjects) {
        if (NetIdentity* observer = _manager.Objects().Find(objectId)) {
            _manager.Interest().RefreshSubscriptions(*observer);
        }
    }
    Reconcile(*player);
}

void NetPlayers::Add(ConnectionId connectionId) {
    _players.emplace(connectionId, NetPlayer{connectionId});
}

void NetPlayers::Remove(ConnectionId connectionId) {
    NetPlayer* player = Edit(connectionId);
    if (!player) {
        return;
    }
    player->stage = NetPlayer::Stage::Connected;
    Reconcile(*player);
    const std::vector<NetObjectId> owned = std::move(player->ownedObjects);
    _players.unordered_erase(connectionId);
    for (const NetObjectId objectId : owned) {
        NetIdentity* identity = _manager.Objects().Find(objectId);
        if (!identity || identity->ConnectionId() != connectionId) {
            continue;
        }
        if (identity->outlivesOwner) {
            identity->SetOwner(SERVER_CONNECTION_ID);
        } else {
            identity->NetworkDestroy();
        }
    }
}

void NetPlayers::LeaveScene() {
    _alwaysVisible.clear();
    for (auto entry = _players.begin(); entry != _players.end(); ++entry) {
        NetPlayer& player = entry.value();
        player = {player.connectionId, std::min(player.stage, NetPlayer::Stage::Entered)};
    }
}

void NetPlayers::OnSpawned(NetIdentity& identity) {
    if (identity.alwaysVisible) {
        _alwaysVisible.push_back(identity.ObjectId());
    }
    OnOwnerChanged(identity, SERVER_CONNECTION_ID);
    RefreshVisibility(identity);
}

void NetPlayers::OnOwnerChanged(NetIdentity& identity, ConnectionId previousOwner) {
    identity._observed.clear();
    if (NetPlayer* previous = Edit(previousOwner)) {
        std::erase(previous->ownedObjects, identity.ObjectId());
        Reconcile(*previous);
    }
    if (NetPlayer* owner = Edit(identity.ConnectionId())) {
        InsertSorted(owner->ownedObjects, identity.ObjectId());
        _manager.Interest().RefreshSubscriptions(identity);
    }
}

void NetPlayers::OnDespawned(NetIdentity& identity) {
    std::erase(_alwaysVisible, identity.ObjectId());
    const std::vector<ConnectionId> subscribers = std::exchange(identity._subscribers, {});
    for (const ConnectionId subscriber : subscribers) {
        std::erase(Edit(subscriber)->subscriptions, identity.ObjectId());
    }
    if (!subscribers.empty()) {
        identity.AnnounceAudience();
    }
    identity._observed.clear();
    // What was seen through it stays until the player next observes anything, so that the world does not blink out
    // while one character gives way to another.
    if (NetPlayer* owner = Edit(identity.ConnectionId())) {
        std::erase(owner->ownedObjects, identity.ObjectId());
    }
}

void NetPlayers::RefreshVisibility(NetIdentity& target) {
    if (target.IsHidden()) {
        for (const ConnectionId subscriber : std::vector(target._subscribers)) {
            Reconcile(*Edit(subscriber));
        }
        return;
    }
    const InterestManager& interest = _manager.Interest();
    const NetObjects::SharedSpawns sharing(_manager.Objects());
    for (auto entry = _players.begin(); entry != _players.end(); ++entry) {
        NetPlayer& player = entry.value();
        bool isSeen = target.alwaysVisible;
        for (const NetObjectId objectId : player.ownedObjects) {
            NetIdentity* observer = _manager.Objects().Find(objectId);
            if (observer && interest.ShouldSubscribe(*observer, target)) {
                InsertSorted(observer->_observed, target.ObjectId());
                isSeen = true;
            }
        }
        if (isSeen && player.IsReady()) {
            if (TakeSpawnRoom(player, target)) {
                Subscribe(player, target);
            } else if (!std::ranges::binary_search(player.subscriptions, target.ObjectId())) {
                InsertSorted(player.pendingSpawns, target.ObjectId());
            }
        }
    }
}

void NetPlayers::Reconcile(NetPlayer& player, bool recheckSeen, const NetIdentity* known) {
    NetObjects& objects = _manager.Objects();
    // Every interest update reconciles every player, so the lists keep their memory from one call to the next. A
    // spawn message that leads back here finds them taken, and makes its own.
    std::vector<NetObjectId> wanted = std::exchange(_wantedScratch, {});
    std::vector<std::pair<NetObjectId, NetIdentity*>> added = std::exchange(_targetScratch, {});
    std::vector<NetObjectId> gone = std::exchange(_goneScratch, {});
    wanted.clear();
    added.clear();
    gone.clear();
    if (player.IsReady()) {
        wanted = _alwaysVisible;
        for (const NetObjectId objectId : player.ownedObjects) {
            const NetIdentity* observer = known && known->ObjectId() == objectId ? known : objects.Find(objectId);
            if (observer) {
                const auto observed =
                    wanted.insert(wanted.end(), observer->_observed.begin(), observer->_observed.end());
                if (const auto place = std::lower_bound(observed, wanted.end(), objectId);
                    place == wanted.end() || *place != objectId) {
                    wanted.insert(place, objectId);
                }
            }
        }
    }
    SortAndDeduplicate(wanted);

    // Both lists are sorted, so one walk pairs them. Only a target that the player does not see yet is looked up, or
    // every one when something may have been hidden from it: with thousands of objects, each look-up is a trip to
    // memory.
    const auto isValid = [&](const NetIdentity* target) {
        return target && (!target->IsHidden() || target->ConnectionId() == player.connectionId);
    };
    const std::vector<NetObjectId>& seen = player.subscriptions;
    auto want = wanted.begin();
    auto see = seen.begin();
    while (want != wanted.end() || see != seen.end()) {
        if (want == wanted.end() || (see != seen.end() && *see < *want)) {
            gone.push_back(*see++);
        } else if (see == seen.end() || *want < *see) {
            if (NetIdentity* target = objects.Find(*want); isValid(target)) {
                added.emplace_back(*want, target);
            }
            ++want;
        } else {
            if (recheckSeen && !isValid(objects.Find(*want))) {
                gone.push_back(*want);
            }
            ++want;
            ++see;
        }
    }

    if (!gone.empty()) {
        std::erase_if(player.subscriptions, [&](NetObjectId objectId) {
            if (!std::ranges::binary_search(gone, objectId)) {
                return false;
            }
            if (NetIdentity* target = objects.Find(objectId)) {
                std::erase(target->_subscribers, player.connectionId);
                if (target->_subscribers.empty()) {
                    target->AnnounceAudience();
                }
                objects.SendDespawn(player.connectionId, objectId, DestroyReason::OUT_OF_SIGHT);
            }
            return true;
        });
    }
    // What the tick has no room for waits, and is looked at again with the next reconciliation or tick.
    player.pendingSpawns.clear();
    std::erase_if(added, [&](const std::pair<NetObjectId, NetIdentity*>& entry) {
        if (TakeSpawnRoom(player, *entry.second)) {
            return false;
        }
        player.pendingSpawns.push_back(entry.first);
        return true;
    });
    for (const auto& [objectId, target] : added) {
        Subscribe(player, *target);
    }
    _wantedScratch = std::move(wanted);
    _targetScratch = std::move(added);
    _goneScratch = std::move(gone);
}

void NetPlayers::Subscribe(NetPlayer& player, NetIdentity& target) {
    if (InsertSorted(player.subscriptions, target.ObjectId())) {
        InsertSorted(target._subscribers, player.connectionId);
        if (target._subscribers.size() == 1) {
            target.AnnounceAudience();
        }
        _manager.Objects().SendSpawn(player.connectionId, target);
    }
}

bool NetPlayers::TakeSpawnRoom(const NetPlayer& player, const NetIdentity& target) {
    // A player's own objects, and whatever the host's own client sees, cost the tick nothing to wait for.
    if (target.ConnectionId() == player.connectionId || _manager.IsOwnConnection(player.connectionId)) {
        return true;
    }
    // Nothing overtakes what waits already: the player learns of objects in the order that he would have.
    if (_spawnRoom == 0 || !player.pendingSpawns.empty()) {
        return false;
    }
    --_spawnRoom;
    ++_sentSinceTick;
    return true;
}

bool NetPlayers::IsWanted(const NetPlayer& player, const NetIdentity& target) const {
    if (target.IsHidden() && target.ConnectionId() != player.connectionId) {
        return false;
    }
    if (std::ranges::find(_alwaysVisible, target.ObjectId()) != _alwaysVisible.end()) {
        return true;
    }
    return std::ranges::any_of(player.ownedObjects, [&](NetObjectId objectId) {
        const NetIdentity* observer = _manager.Objects().Find(objectId);
        return objectId == target.ObjectId() ||
               (observer && std::ranges::binary_search(observer->_observed, target.ObjectId()));
    });
}

void NetPlayers::SpawnPending() {
    size_t pending = 0;
    std::vector<ConnectionId> waiting;
    for (const auto& [connectionId, player] : _players) {
        if (!player.pendingSpawns.empty()) {
            pending += player.pendingSpawns.size();
            waiting.push_back(connectionId);
        }
    }
    // What came into sight since the last tick: sent at once, or waiting now beyond what waited then. What went out of
    // sight while it waited makes it look smaller, which errs on the side of spreading.
    const double arrivals = static_cast<double>(pending + _sentSinceTick) -
                            static_cast<double>(std::min(_pendingAfterTick, pending + _sentSinceTick));
    _arrivalsPerTick += (arrivals - _arrivalsPerTick) / ARRIVAL_AVERAGE_TICKS;
    _spawnRoom = std::max(SPAWNS_PER_TICK, static_cast<size_t>(std::ceil(_arrivalsPerTick)) +
                                               (pending + SPAWN_SPREAD_TICKS - 1) / SPAWN_SPREAD_TICKS);
    const ScopeExit measure([&] {
        _sentSinceTick = 0;
        _pendingAfterTick = 0;
        for (const auto& [connectionId, player] : _players)
            _pendingAfterTick += player.pendingSpawns.size();
    });
    if (waiting.empty()) {
        return;
    }
    // Each player takes one spawn in turn, his oldest first, and the first turn moves on from tick to tick.
    std::ranges::rotate(waiting, waiting.begin() + static_cast<std::ptrdiff_t>(_pendingTurn++ % waiting.size()));
    const NetObjects::SharedSpawns sharing(_manager.Objects());
    while (_spawnRoom > 0 && !waiting.empty()) {
        std::erase_if(waiting, [&](ConnectionId connectionId) {
            NetPlayer* player = Edit(connectionId);
            if (!player || player->pendingSpawns.empty()) {
                return true;
            }
            if (_spawnRoom == 0) {
                return false;
            }
            const NetObjectId objectId = player->pendingSpawns.front();
            player->pendingSpawns.erase(player->pendingSpawns.begin());
            // It may have gone, or gone out of sight, while it waited.
            if (NetIdentity* target = _manager.Objects().Find(objectId);
                target && player->IsReady() && IsWanted(*player, *target)) {
                --_spawnRoom;
                Subscribe(*player, *target);
            }
            return player->pendingSpawns.empty();
        });
    }
}

} // namespace Orvane::Engine
