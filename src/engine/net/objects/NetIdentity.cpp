/*
 * Keeps an object's network state and carries it through a spawn: it numbers the elements of the
 * behaviours, announces id, owner and audience, and at the end cuts the elements loose. NetObjects
 * drives the private steps in the order BeginSpawn, SetUp, EndSpawn, with ReadInitialState first
 * on a client. Requests to hide, give away or destroy are passed on only for a spawned object on
 * the server. A behaviour's hook may despawn the object midway, so the loop over behaviours tests
 * _isSpawned at each step.
 */
#include "engine/net/objects/NetIdentity.h"

#include "engine/base/Time.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/objects/InterestManager.h"
#include "engine/net/objects/NameHash.h"
#include "engine/net/objects/NetBehaviour.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Template.h"

namespace Orvane::Engine {
namespace {

std::string DefaultAssetId(const SceneObject& object) {
    if (object.IsInTemplate()) {
        for (Asset* asset : Assets::Loaded()) {
            // Only the root of a template takes the asset's name; an object deeper inside falls
            // through to its path.
            if (const auto* source = Cast<Template>(asset); source && &source->Root() == &object) {
                return source->AssetName();
            }
        }
    }
    return object.Path();
}

} // namespace

void NetIdentity::Describe(TypeBuilder<NetIdentity>& type) {
    type.Field("assetId", &NetIdentity::assetId);
    type.Field("visibleRange", &NetIdentity::visibleRange);
    type.Field("alwaysVisible", &NetIdentity::alwaysVisible);
    type.Field("poolingSize", &NetIdentity::poolingSize);
    type.Field("outlivesOwner", &NetIdentity::outlivesOwner);
    type.Field("onGetInstance", &NetIdentity::onGetInstance);
}

int32_t NetIdentity::HashAssetId() const {
    if (assetId.empty()) {
        // Kept in the setting itself, so that every copy of a template carries its name.
        const_cast<NetIdentity*>(this)->assetId = DefaultAssetId(Owner());
    }
    return static_cast<int32_t>(NameHash(assetId));
}

std::optional<uint16_t> NetIdentity::ElementIndex(const NetElement& element) {
    CollectBehaviours();
    // Found by address, so an element of another object gives none. Collecting first makes this
    // work before the first spawn too.
    const auto slot = std::ranges::find(_elements, &element, &ElementSlot::element);
    if (slot == _elements.end()) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(slot - _elements.begin());
}

bool NetIdentity::IsServer() const {
    return _manager && _manager->IsServer();
}

bool NetIdentity::IsClient() const {
    return _manager && _manager->IsClient();
}

bool NetIdentity::HasSubscriber(Engine::ConnectionId connectionId) const {
    return std::ranges::binary_search(_subscribers, connectionId);
}

void NetIdentity::SetHidden(bool hidden) {
    // On an object that is not spawned the flag is only stored, as nobody's view has to change
    // yet.
    if (std::exchange(_isHidden, hidden) != hidden && _isSpawned && IsServer()) {
        _manager->Players().RefreshVisibility(*this);
    }
}

void NetIdentity::SetOwner(Engine::ConnectionId connectionId) {
    if (_isSpawned && IsServer() && connectionId != _ownerId) {
        _manager->Objects().TransferOwnership(*this, connectionId);
    }
}

void NetIdentity::NetworkDestroy(double delay, uint8_t reason) {
    if (!_isSpawned || !IsServer()) {
        return;
    }
    if (delay <= 0) {
        _manager->Objects().Despawn(*this, reason);
    } else if (!_delayedDestroy.IsRunning() || Time::Now() + delay < _destroyTime) {
        _delayedDestroy.Stop();
        _destroyTime = Time::Now() + delay;
        // Coming back with no delay leads to the branch that despawns at once, after the checks at
        // the top have been made again.
        _delayedDestroy = After(*this, delay, [this, reason] { NetworkDestroy(0, reason); });
    }
}

void NetIdentity::OnDestroy() {
    // Destroying the object directly also counts as a despawn. When a despawn is what destroys it,
    // EndSpawn has already cleared _isSpawned and nothing is repeated.
    if (_isSpawned && _manager) {
        _manager->Objects().Despawn(*this, DestroyReason::DESTROYED);
    }
}

void NetIdentity::ForEachBehaviour(const std::function<void(NetBehaviour&)>& action) const {
    // The action may despawn the object, and even spawn it again.
    for (size_t index = 0; index < _behaviours.size() && _isSpawned; ++index) {
        if (NetBehaviour* behaviour = _behaviours[index]) {
            Log::Guard("NetIdentity", [&] { action(*behaviour); });
        }
    }
}

void NetIdentity::ForEachElement(const std::function<void(NetElement&)>& action) const {
    // Unlike the loop over behaviours this does not ask for _isSpawned, because the initial state
    // is read before the spawn begins.
    for (size_t index = 0; index < _elements.size(); ++index) {
        if (NetElement* element = FindElement(index)) {
            action(*element);
        }
    }
}

NetElement* NetIdentity::FindElement(size_t index) const {
    // The behaviour is tested first: the element is a plain pointer into it and dangles once it is
    // gone.
    return index < _elements.size() && _elements[index].behaviour ? _elements[index].element : nullptr;
}

void NetIdentity::CollectBehaviours() {
    // Numbers are given once and then stay. If the first behaviour has 2 elements and the second
    // has 3, they get 0 and 1, then 2 to 4. A behaviour added after this gets none.
    if (!_behaviours.empty()) {
        return;
    }
    _visibleChecker = GetComponent<VisibleChecker>();
    for (NetBehaviour* behaviour : GetComponents<NetBehaviour>()) {
        _behaviours.push_back(behaviour);
        for (NetElement* element : behaviour->_elements) {
            element->_index = static_cast<uint16_t>(_elements.size());
            _elements.push_back({behaviour, element});
        }
    }
}

void NetIdentity::WriteInitialState(WireWriter& writer, bool isOwner) const {
    // The count goes first so that the reader can detect a different set of elements before it
    // reads any of their values.
    writer.Packed(_elements.size());
    ForEachElement([&](NetElement& element) { element.WriteInitial(writer, isOwner); });
}

void NetIdentity::ReadInitialState(WireReader& reader) {
    CollectBehaviours();
    if (reader.Read<size_t>() != _elements.size()) {
        throw WireError(fmt::format("{} has other fields, lists or calls on the server", Owner().Path()));
    }
    ForEachElement([&](NetElement& element) { element.ReadInitial(reader); });
}

void NetIdentity::BeginSpawn(NetObjectId objectId, Engine::ConnectionId ownerId) {
    CollectBehaviours();
    _objectId = objectId;
    _ownerId = ownerId;
    _spawnSource = IsSceneObject() ? _sceneKey : static_cast<uint32_t>(HashAssetId());
    _isOwnerClient = _manager->IsOwnConnection(ownerId);
    _isSpawned = true;
    // Elements get their identity before any hook runs, so that a hook can already send through
    // them.
    ForEachElement([this](NetElement& element) { element._identity = this; });
    AnnounceAudience();
}

// All behaviours are set up before any element announces its value, so a handler that one
// behaviour adds to another's field still hears the first value. If a hook despawns the object,
// the remaining loops stop at once.
void NetIdentity::SetUp() {
    ForEachBehaviour([](NetBehaviour& behaviour) { behaviour.OnSetup(); });
    ForEachBehaviour([](NetBehaviour& behaviour) {
        for (NetElement* element : behaviour._elements) {
            element->AnnounceInitial();
        }
    });
    AnnounceOwner();
}

// This does not call OnSetOwnerClient. The caller does that through AnnounceOwner, which lets
// TransferOwnership update the players in between.
void NetIdentity::ChangeOwner(Engine::ConnectionId ownerId) {
    const Engine::ConnectionId previousOwner = std::exchange(_ownerId, ownerId);
    _isOwnerClient = _manager->IsOwnConnection(ownerId);
    AnnounceAudience();
    ForEachElement([&](NetElement& element) { element.OnOwnerChanged(previousOwner); });
}

void NetIdentity::AnnounceOwner() const {
    ForEachBehaviour([this](NetBehaviour& behaviour) { behaviour.OnSetOwnerClient(_isOwnerClient); });
}

void NetIdentity::EndSpawn() {
    ForEachElement([](NetElement& element) {
        // The identity is still set here, since sending needs it, and is taken away directly
        // afterwards.
        element.OnDespawning();
        element._identity = nullptr;
    });
    _delayedDestroy.Stop();
    _isSpawned = false;
    // Cleared so that a pooled copy or a scene object can be despawned again after its next spawn.
    _isDespawning = false;
    AnnounceAudience();
}

void NetIdentity::AnnounceAudience() const {
    // Also between spawns, where ForEachBehaviour stops: a despawned object's behaviours hear of it too.
    for (NetBehaviour* behaviour : _behaviours) {
        if (behaviour) {
            behaviour->OnAudienceChanged();
        }
    }
}

} // namespace Orvane::Engine
