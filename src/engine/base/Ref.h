#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace Orvane::Engine {

namespace Detail {

class Routine;

/// The current generation of every slot. Slot 0 is never handed out and matches no reference.
extern const uint32_t* generations;

[[noreturn]] void ThrowNullReference();

} // namespace Detail

/// Names one object for good: a slot is used again, but never with the same generation.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsAlive() const { return Detail::generations[slot] == generation; }
    uint64_t Number() const { return uint64_t{generation} << 32 | slot; }
    bool operator==(const ObjectId&) const = default;
};

/// Anything whose end others must notice: Refs to it turn null, its listeners leave their events and its routines
/// stop. Scene objects, components and assets are; any other class may be. Main thread only.
class Referable {
public:
    Referable();
    /// A copy is another object, with an identity of its own.
    Referable(const Referable&) : Referable() {}
    Referable& operator=(const Referable&) { return *this; }
    virtual ~Referable();

    ObjectId InstanceId() const { return _instanceId; }

    /// Stops every routine that is tied to this object.
    void StopRoutines();

protected:
    /// Stops the routines and ends the identity. The world does this before it frees an object; a class outside the
    /// world whose routines have scope guards calls it first in its destructor, while the members still exist.
    void Retire();

private:
    friend class Detail::Routine;

    ObjectId _instanceId;
    Detail::Routine* _firstRoutine = nullptr;
};

/// A reference that turns null when its object is destroyed. T is a Referable or an interface that one implements.
///
/// It converts to and from T*, and `->` on a null one throws. Two Refs are equal when they were made from the same
/// object, alive or not, so they serve as map keys. T need only be complete where a Ref is made from a pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : _object(object) {
        if constexpr (std::derived_from<U, Referable>) {
            if (object)
                _id = static_cast<const Referable*>(object)->InstanceId();
        } else if (object) {
            _id = dynamic_cast<const Referable&>(*object).InstanceId();
        }
    }

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : _object(other.Get()), _id(other.Id()) {}

    T* Get() const { return _id.IsAlive() ? _object : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_id.IsAlive()) [[unlikely]]
            Detail::ThrowNullReference();
        return _object;
    }

    ObjectId Id() const { return _id; }
    /// Where the object is or was, without asking whether it lives: only for a hint to the cache, never to follow.
    const void* Address() const { return _object; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _id == other.Id();
    }

private:
    T* _object = nullptr;
    ObjectId _id;
};

template <class T>
Ref(T*) -> Ref<T>;

} // namespace Orvane::Engine

template <class T>
struct std::hash<Orvane::Engine::Ref<T>> {
    size_t operator()(const Orvane::Engine::Ref<T>& ref) const { return ref.Id().Number(); }
};
