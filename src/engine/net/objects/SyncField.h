#pragma once

#include "engine/base/Event.h"
#include "engine/net/objects/NetElement.h"

namespace Orvane::Engine {

/// Who may change a synchronised field, and who hears of it.
enum class SyncMode {
    ServerToAll,
    ServerToOwner,
    /// The owning client may change it too, and the server passes that on.
    OwnerMulticast,
};

/// How a field travels. Give them where it is declared, or in OnSetup.
struct SyncFieldOptions {
    /// From the server; an owner always sends sequenced. Whatever this says, the last value arrives.
    DeliveryMethod delivery = DeliveryMethod::Sequenced;
    SyncMode mode = SyncMode::ServerToAll;
    uint8_t channel = 0;
    /// Changes that follow each other faster than this are sent as one.
    float sendInterval = 0.1f;
};

/// What every SyncField shares, whatever it holds.
///
/// Each change has a revision, by which a receiver ignores what is late or repeated. A value that went out in a way
/// that may lose it, or let it overtake the object's spawning, is sent once more, reliably, when it has come to rest.
/// When the server and the owner change a field at the same moment, the server's value holds on both.
class SyncFieldBase : public NetElement {
public:
    SyncFieldOptions options;

    /// Sends a pending change without waiting for the interval.
    void SendNow();

protected:
    SyncFieldBase(NetBehaviour* behaviour, SyncFieldOptions options) : NetElement(behaviour), options(options) {}

    bool MayChange() const;
    void Changed();

    virtual void WriteValue(WireWriter& writer) const = 0;
    /// Returns whether the value differs from the one before.
    virtual bool ReadValue(WireReader& reader) = 0;
    /// Back to the value that the field was made with.
    virtual void ResetValue() = 0;
    virtual void RaiseChange(bool isInitial) = 0;

private:
    enum class State : uint8_t { Settled, Unsent, Unconfirmed };

    void WriteInitial(WireWriter& writer, bool isOwner) const override;
    void ReadInitial(WireReader& reader) override;
    void AnnounceInitial() override { RaiseChange(true); }
    void ReceiveFromOwner(WireReader& reader) override;
    void ReceiveFromServer(WireReader& reader) override;
    void OnOwnerChanged(ConnectionId previousOwner) override;
    bool Tick() override;
    void OnDespawning() override;

    void Revise(bool byOwner);
    Route FirstRoute() const;
    void Send(Route route);

    uint32_t _revision = 0;
    /// On the server, the last revision that did not come from the owner.
    uint32_t _serverRevision = 0;
    /// The owner's own count of its changes.
    uint32_t _ownerRevision = 0;
    double _nextSendTime = 0;
    State _state = State::Settled;
};

/// A value that the peers keep equal. Its type is any wire Value.
///
///     SyncField<int> level{this, {.delivery = DeliveryMethod::ReliableOrdered}};
///
/// Before the object is spawned anybody may set it. Afterwards a change by a peer without the right is ignored.
template <class T>
class SyncField : public SyncFieldBase {
public:
    /// (isInitial, value). Raised on every peer, the one that made the change included: with `isInitial` once for
    /// each spawn, after OnSetup, and without it for each change from OnSetup on.
    Event<bool, const T&> onChange;

    explicit SyncField(NetBehaviour* behaviour, SyncFieldOptions options = {}, T value = {})
        : SyncFieldBase(behaviour, options), _value(value), _initialValue(std::move(value)) {}

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }
    const T* operator->() const { return &_value; }

    /// Setting an equal value does nothing. A value without `==` always counts as new, and so does a shared pointer,
    /// whose record may have been edited.
    void Set(T value) {
        if (MayChange() && Store(std::move(value))) {
            Changed();
        }
    }
    SyncField& operator=(T value) {
        Set(std::move(value));
        return *this;
    }

private:
    template <class U>
    static constexpr bool IsComparable() {
        if constexpr (std::ranges::range<U>) {
            return IsComparable<std::ranges::range_value_t<U>>();
        } else {
            return std::equality_comparable<U> && !WireSharedRecord<U>;
        }
    }

    bool Store(T value) {
        if constexpr (IsComparable<T>()) {
            if (value == _value) {
                return false;
            }
        }
        _value = std::move(value);
        return true;
    }

    void WriteValue(WireWriter& writer) const override { writer.Value(_value); }
    bool ReadValue(WireReader& reader) override { return Store(reader.Read<T>()); }
    void ResetValue() override { _value = _initialValue; }
    void RaiseChange(bool isInitial) override { onChange.Raise(isInitial, _value); }

    T _value;
    /// What a client that may not know the value holds, also in a copy that was pooled after its owner knew it.
    T _initialValue;
};

} // namespace Orvane::Engine
