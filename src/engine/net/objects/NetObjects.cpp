/*
 * Runs the life of networked objects: templates are registered by hash, copies are taken from a
 * pool or instantiated, and spawned objects are kept by id until a despawn releases them. Spawn is
 * for the server; clients reach the same BeginSpawn and SetUp through their messages. Despawn
 * serves both, and the subscriber list decides whom it tells. AdoptSceneObjects takes over what
 * the scene already holds and Clear ends it all again. Hooks run in the middle of these steps, so
 * the order in which the maps and flags change matters.
 */
#include "engine/net/objects/NetObjects.h"

#include "engine/net/NetGameManager.h"
#include "engine/net/objects/NameHash.h"
#include "engine/net/objects/NetBehaviour.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {

void NetObjects::RegisterTemplate(const Component& original) {
    NetIdentity& identity = IdentityOf(original);
    Ref<NetIdentity>& known = _templates[identity.HashAssetId()];
    // Registering the same template again is harmless. With two templates under one hash, the
    // first stays.
    if (known && known.Get() != &identity) {
        Log::Error("NetObjects", "Two templates have the hash of the asset id \"{}\"", identity.assetId);
        return;
    }
    known = &identity;
}

void NetObjects::Spawn(const Component& instance, ConnectionId owner) {
    NetIdentity& identity = IdentityOf(instance);
    if (!_manager.IsServer() || identity.IsSpawned() || identity.IsDestroyed()) {
        return;
    }
    identity._manager = &_manager;
    identity.Owner().SetActive(true);
    // A scene object that is spawned again keeps the id from its last spawn, while a copy gets a
    // new one each time.
    const bool keepsId = identity.IsSceneObject() && identity._objectId != 0;
    identity.BeginSpawn(keepsId ? identity._objectId : ++_lastObjectId, owner);
    _spawned.emplace(identity.ObjectId(), &identity);
    identity.SetUp();
    // The players hear of the object only if no hook in SetUp has despawned it.
    if (identity.IsSpawned()) {
        _manager.Players().OnSpawned(identity);
        onSpawned.Raise(identity);
    }
}

void NetObjects::Respawn(const Component& sceneObject, Vector3 position, Quaternion rotation) {
    if (_manager.IsServer() && !IdentityOf(sceneObject).IsSpawned()) {
        sceneObject.Owner().SetPose(position, rotation);
        Spawn(sceneObject);
    }
}

NetIdentity& NetObjects::IdentityOf(const Component& component) {
    return *component.Owner().GetOrAddComponent<NetIdentity>();
}

NetIdentity& NetObjects::TakeCopy(NetIdentity& original, Vector3 position, Quaternion rotation) {
    std::vector<Ref<NetIdentity>>& pool = _pools[original.HashAssetId()];
    // Waiting copies can be destroyed from outside, and must not be handed out.
    std::erase_if(pool, [](const NetIdentity* waiting) { return !waiting || waiting->IsDestroyed(); });
    NetIdentity* copy = nullptr;
    if (pool.empty()) {
        const auto bind = [this](SceneObject& object) { object.GetComponent<NetIdentity>()->_manager = &_manager; };
        copy = Instantiate(original, {.position = position, .rotation = rotation, .prepare = bind});
    } else {
        copy = pool.back();
        pool.pop_back();
        // A despawned copy still carries the id and owner of its last life. They are reset before
        // anyone gets it, and the behaviours are told so that nothing they derived from them
        // lingers.
        copy->_objectId = 0;
        copy->_ownerId = SERVER_CONNECTION_ID;
        copy->_isOwnerClient = false;
        copy->AnnounceAudience();
        copy->Owner().SetPose(position, rotation);
    }
    copy->Owner().SetActive(true);
    copy->onGetInstance.Raise();
    return *copy;
}

void NetObjects::Despawn(NetIdentity& identity, uint8_t reason) {
    // A hook that destroys the object again ends here instead of starting a second despawn.
    // EndSpawn clears the flag.
    if (std::exchange(identity._isDespawning, true)) {
        return;
    }
    identity.ForEachBehaviour([reason](NetBehaviour& behaviour) { behaviour.OnNetworkDestroy(reason); });
    // One of those hooks may have ended the whole scene.
    if (!identity.IsSpawned()) {
        return;
    }
    // Comes before the despawn messages, so that whatever the elements send last goes out ahead of
    // them. The id and the subscribers outlast it and are used below.
    identity.EndSpawn();
    _spawned.unordered_erase(identity.ObjectId());
    for (const ConnectionId subscriber : identity.Subscribers()) {
        SendDespawn(subscriber, identity.ObjectId(), reason);
    }
    _manager.Players().OnDespawned(identity);
    Release(identity);
}

void NetObjects::Release(NetIdentity& identity) {
    if (identity.IsDestroyed()) {
        return;
    }
    if (!identity.IsSceneObject()) {
        std::vector<Ref<NetIdentity>>& pool = _pools[identity.HashAssetId()];
        // With a pooling size of 2, a third copy is destroyed while two wait. The default of 0
        // keeps none.
        if (Count(pool) >= identity.poolingSize) {
            Destroy(&identity.Owner());
            return;
        }
        pool.push_back(&identity);
    }
    identity.Owner().SetActive(false);
}

void NetObjects::TransferOwnership(NetIdentity& identity, ConnectionId owner) {
    // Those who already see the object are told before ChangeOwner, so the message precedes
    // anything the elements send about the change. Behaviours hear last, when the players are up
    // to date.
    for (const ConnectionId subscriber : identity.Subscribers()) {
        if (!_manager.IsOwnConnection(subscriber)) {
            _manager.Server().Send(subscriber, {}, LayerMessage::SET_OWNER, identity.ObjectId(), owner);
        }
    }
    const ConnectionId previousOwner = identity.ConnectionId();
    identity.ChangeOwner(owner);
    _manager.Players().OnOwnerChanged(identity, previousOwner);
    identity.AnnounceOwner();
}

void NetObjects::AdoptSceneObjects() {
    for (const NetBehaviour* behaviour : World::FindAll<NetBehaviour>()) {
        // Called for its side effect: it adds a missing identity, so that the search below finds
        // it.
        behaviour->Identity();
    }
    std::unordered_map<std::string, int> namesakes;
    std::vector<Ref<NetIdentity>> adopted;
    for (NetIdentity* identity : World::FindAll<NetIdentity>(Inactive::Include)) {
        // The objects of an earlier session in the same scene are inactive, but still belong to it.
        const bool isKnown = identity->IsSceneObject() && identity->Manager() == &_manager;
        if (identity->IsDestroyed() || (!isKnown && (identity->Manager() || !identity->Owner().IsActive()))) {
            continue;
        }
        if (!isKnown) {
            const std::string path = identity->Owner().Path();
            // Objects with the same path are told apart by a counter: two at "Map/Lamp" hash
            // "Map/Lamp#0" and "Map/Lamp#1". Peers agree on these keys only if they visit such
            // namesakes in the same order. The minimum of 1 is needed because a key of 0 means
            // that it is no scene object.
            identity->_sceneKey = std::max(NameHash(fmt::format("{}#{}", path, namesakes[path]++)), 1u);
            identity->_manager = &_manager;
        }
        // Forgetting the old id makes Spawn draw a new one for this session.
        identity->_objectId = 0;
        _sceneObjects[identity->_sceneKey] = identity;
        adopted.push_back(identity);
    }
    // Spawning waits until all keys are known. Its hooks may destroy objects further down the
    // list, hence the test of each reference. On a client the objects stay inactive until the
    // server spawns them.
    for (NetIdentity* identity : adopted) {
        if (identity && _manager.IsServer()) {
            Spawn(*identity);
        } else if (identity) {
            identity->Owner().SetActive(false);
        }
    }
}

void NetObjects::Clear() {
    // The map is emptied first, so hooks that run below find nothing spawned and can't disturb the
    // loop.
    const auto spawned = std::exchange(_spawned, {});
    for (const auto& [objectId, identity] : spawned) {
        if (identity) {
            // Without subscribers, the last messages of the elements to them reach nobody.
            identity->_subscribers.clear();
            identity->_observed.clear();
            identity->EndSpawn();
        }
    }
    _manager.Players().LeaveScene();
    // Released only when every spawn has ended, so destroying an object here starts no despawn.
    for (const auto& [objectId, identity] : spawned) {
        if (identity) {
            Release(*identity);
        }
    }
    // Comes after the releases, which may have put more copies into the pools.
    for (const auto& [hash, pool] : std::exchange(_pools, {})) {
        for (const NetIdentity* waiting : pool) {
            Destroy(waiting ? &waiting->Owner() : nullptr);
        }
    }
    _sceneObjects.clear();
}

void NetObjects::Tick() {
    std::erase_if(_tickingElements, [](const NetIdentity::ElementSlot& slot) {
        // The element went with its behaviour, so the slot is dropped without touching it.
        if (!slot.behaviour) {
            return true;
        }
        // An element whose object has been despawned is dropped without a tick. Clearing the flag
        // lets a later RequestTicks list it again.
        slot.element->_wantsTicks = slot.element->_identity && slot.element->Tick();
        return !slot.element->_wantsTicks;
    });
}

} // namespace Orvane::Engine
