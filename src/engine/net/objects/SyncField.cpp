/*
 * Numbers the changes of one field so that peers can tell new values from late or repeated ones. A
 * local change goes through Changed, which raises a count, marks the value unsent and asks for
 * ticks; Tick sends it once the interval has passed. The receiver compares the count with its own
 * and drops what is not newer. The server's values are counted in _revision, the owner's own
 * changes in _ownerRevision.
 */
#include "engine/net/objects/SyncField.h"

#include "engine/base/Time.h"
#include "engine/net/objects/NetIdentity.h"

namespace Orvane::Engine {
namespace {

/// Ticks fall on frames, so one that is meant to be an interval after another may be a little short of it.
constexpr double SEND_INTERVAL_TOLERANCE = 0.005;

} // namespace

void SyncFieldBase::SendNow() {
    if (SpawnedIdentity() && _state == State::Unsent) {
        Send(FirstRoute());
    }
}

bool SyncFieldBase::MayChange() const {
    const NetIdentity* identity = SpawnedIdentity();
    return !identity || identity->IsServer() || (options.mode == SyncMode::OwnerMulticast && identity->IsOwnerClient());
}

void SyncFieldBase::Changed() {
    const NetIdentity* identity = SpawnedIdentity();
    if (!identity) {
        return;
    }
    if (identity->IsServer()) {
        Revise(false);
    } else {
        // _revision stays as it was, so the message tells the server which of its values the owner
        // had seen.
        ++_ownerRevision;
        _state = State::Unsent;
        RequestTicks();
    }
    RaiseChange(false);
}

void SyncFieldBase::WriteInitial(WireWriter& writer, bool isOwner) const {
    const bool isIncluded = isOwner || options.mode != SyncMode::ServerToOwner;
    writer.Values(_revision, isIncluded);
    if (isIncluded) {
        WriteValue(writer);
    }
}

void SyncFieldBase::ReadInitial(WireReader& reader) {
    reader.Packed(_revision);
    if (reader.Read<bool>()) {
        ReadValue(reader);
    } else {
        ResetValue();
    }
}

void SyncFieldBase::ReceiveFromOwner(WireReader& reader) {
    if (options.mode != SyncMode::OwnerMulticast) {
        throw WireError("the field is the server's");
    }
    const auto ownerRevision = reader.Read<uint32_t>();
    // If the server last changed the value at revision 7, a change by an owner that had seen 6 is
    // dropped, and one by an owner that had seen 7 may be taken.
    const auto lastSeenRevision = reader.Read<uint32_t>();
    // A change of the server's that the owner had not seen yet will overwrite the owner's when it arrives.
    if (ownerRevision <= _ownerRevision || lastSeenRevision < _serverRevision) {
        return;
    }
    const bool hasChanged = ReadValue(reader);
    // Advanced for an equal value too, so that an older change arriving late is still dropped.
    _ownerRevision = ownerRevision;
    if (hasChanged) {
        Revise(true);
        RaiseChange(false);
    }
}

void SyncFieldBase::ReceiveFromServer(WireReader& reader) {
    const auto revision = reader.Read<uint32_t>();
    if (revision <= _revision) {
        return;
    }
    const bool hasChanged = ReadValue(reader);
    _revision = revision;
    // This also drops a change of the owner's that was still to be sent: the server's value has
    // just replaced it.
    _state = State::Settled;
    if (hasChanged) {
        RaiseChange(false);
    }
}

void SyncFieldBase::OnOwnerChanged(ConnectionId previousOwner) {
    if (!SpawnedIdentity()->IsServer()) {
        _state = State::Settled;
        return;
    }
    // Otherwise a new owner's first change, numbered 1, would be dropped against an old owner's 5.
    _ownerRevision = 0;
    // The new owner may never have seen the value, and the old one may hold a change that came too late.
    if (options.mode != SyncMode::ServerToAll) {
        Revise(false);
        Send({});
    }
}

bool SyncFieldBase::Tick() {
    if (_state != State::Settled && Time::UnscaledNow() >= _nextSendTime) {
        Send(_state == State::Unsent ? FirstRoute() : Route{});
    }
    return _state != State::Settled;
}

void SyncFieldBase::OnDespawning() {
    if (_state != State::Settled && SpawnedIdentity()->IsServer()) {
        Send({});
    }
    _state = State::Settled;
    _ownerRevision = 0;
}

void SyncFieldBase::Revise(bool byOwner) {
    ++_revision;
    if (!byOwner) {
        // Left alone for an owner's change: from 7 and 7 the counts go to 8 and 7, and by that
        // difference Send knows whose value goes out.
        _serverRevision = _revision;
    }
    // Whoever subscribes later gets the value with the object.
    if (!SpawnedIdentity()->Subscribers().empty()) {
        _state = State::Unsent;
        RequestTicks();
    }
}

Route SyncFieldBase::FirstRoute() const {
    return {options.channel, SpawnedIdentity()->IsServer() ? options.delivery : DeliveryMethod::Sequenced};
}

void SyncFieldBase::Send(Route route) {
    const NetIdentity& identity = *SpawnedIdentity();
    WireWriter& message = BeginMessage();
    if (!identity.IsServer()) {
        message.Packed(_ownerRevision);
    }
    message.Packed(_revision);
    WriteValue(message);

    if (!identity.IsServer()) {
        SendToServer(route);
    } else if (options.mode == SyncMode::ServerToOwner) {
        SendTo(identity.ConnectionId(), route);
    } else {
        SendToSubscribers(route, _revision == _serverRevision ? SERVER_CONNECTION_ID : identity.ConnectionId());
    }
    // A reliable send on another channel does not settle the field either. Tick then repeats the
    // value by the default route, and a receiver that already has it drops the repeat by its
    // revision.
    _state = route.channel == 0 && route.IsReliable() ? State::Settled : State::Unconfirmed;
    // With an interval of 0.1 the next send is due after 0.095, so a tick at 0.098 is not put off
    // to the one after.
    _nextSendTime = Time::UnscaledNow() + options.sendInterval - SEND_INTERVAL_TOLERANCE;
}

} // namespace Orvane::Engine
