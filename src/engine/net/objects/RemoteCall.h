#pragma once

#include "engine/net/objects/NetElement.h"

#include <tuple>

namespace Orvane::Engine {

/// Where a remote call runs.
enum class CallTarget {
    /// On the server, called by the owning client.
    Server,
    /// On the owning client, called by the server.
    Owner,
    /// Once on the server and once on every other peer that sees the object.
    All,
};

/// How a remote call travels.
struct RemoteCallOptions {
    DeliveryMethod delivery = DeliveryMethod::ReliableOrdered;
    uint8_t channel = 0;
    /// For a call to all: the owning client may make it too, not only the server.
    bool ownerMayCall = false;
};

/// What every RemoteCall shares, whatever its arguments.
class RemoteCallBase : public NetElement {
public:
    RemoteCallOptions options;

protected:
    RemoteCallBase(NetBehaviour* behaviour, CallTarget target, RemoteCallOptions options)
        : NetElement(behaviour), options(options), _target(target) {}

    bool MayCall() const;
    /// Sends the message that was begun, and returns whether this peer is among the targets.
    bool Deliver() const;
    /// Passes the arguments of an owner's call to all on to the other clients.
    void Relay(ByteSpan arguments) const;
    void CheckOwnerMayCall() const;
    void CheckServerMayCall() const;

private:
    CallTarget _target;
};

template <CallTarget TARGET, auto METHOD, class = decltype(METHOD)>
class RemoteCall;

/// Calls a method of the same behaviour on other peers. The parameters are wire Values. Declare it after its method:
///
///     void ServerDropItem(int index, int amount);
///     ServerCall<&Character::ServerDropItem> _dropItem{this};
///
/// `_dropItem(3, 1)` then makes the call. Where the caller is itself a target, as on a host, the method runs at once.
template <CallTarget TARGET, auto METHOD, class Result, class Class, class... Parameters>
class RemoteCall<TARGET, METHOD, Result (Class::*)(Parameters...)> : public RemoteCallBase {
public:
    explicit RemoteCall(NetBehaviour* behaviour, RemoteCallOptions options = {})
        : RemoteCallBase(behaviour, TARGET, options) {}

    /// False if the object is not spawned or this peer may not make the call.
    bool operator()(std::remove_cvref_t<Parameters>... arguments) const {
        if (!MayCall()) {
            return false;
        }
        BeginMessage().Values(arguments...);
        if (Deliver()) {
            Run(arguments...);
        }
        return true;
    }

private:
    void Run(std::remove_cvref_t<Parameters>&... arguments) const {
        (static_cast<Class&>(Behaviour()).*METHOD)(std::move(arguments)...);
    }

    void Receive(WireReader& reader, bool isFromOwner) const {
        const ByteSpan bytes = reader.Rest();
        std::tuple<std::remove_cvref_t<Parameters>...> arguments{reader.Read<std::remove_cvref_t<Parameters>>()...};
        if (isFromOwner) {
            Relay(bytes.first(bytes.size() - reader.Remaining()));
        }
        std::apply([this](auto&... values) { this->Run(values...); }, arguments);
    }

    void ReceiveFromOwner(WireReader& reader) override {
        CheckOwnerMayCall();
        Receive(reader, true);
    }

    void ReceiveFromServer(WireReader& reader) override {
        CheckServerMayCall();
        Receive(reader, false);
    }
};

template <auto METHOD>
using ServerCall = RemoteCall<CallTarget::Server, METHOD>;

template <auto METHOD>
using OwnerCall = RemoteCall<CallTarget::Owner, METHOD>;

template <auto METHOD>
using AllCall = RemoteCall<CallTarget::All, METHOD>;

} // namespace Orvane::Engine
