#pragma once

#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Ref.h"

namespace Orvane::Engine {

/// What every Event shares, whatever it carries.
class EventBase {
public:
    /// Tells one method of an owner from another.
    using MethodKey = std::array<uintptr_t, 2>;

    struct Listener {
        /// `arguments` holds the address of each of the event's values.
        std::function<void(const Listener& self, void* const* arguments)> call;
        const void* owner = nullptr;
        MethodKey method{};
        /// Set when the owner is a Referable: the listener ends with it.
        Ref<Referable> lifetime;
        /// The object that a binding passes as its constant.
        Ref<Referable> constant;
        /// Bindings come from content, and the operations for listeners leave them alone.
        bool isBinding = false;
    };

    EventBase() = default;
    EventBase(const EventBase& other) { *this = other; }
    EventBase(EventBase&&) = default;
    EventBase& operator=(const EventBase& other);
    EventBase& operator=(EventBase&&) = default;

    /// Removes everything that this owner added.
    template <class Owner>
    void RemoveAll(const Owner* owner) {
        Detach(IdentityOf(owner), nullptr);
    }
    /// Removes every listener that code added; bindings from content stay.
    void RemoveAllListeners();
    bool HasListeners() const;

    // For the content loader.
    void Attach(Listener listener);
    std::vector<Listener> Bindings() const;
    void Clear();

protected:
    template <class Owner>
    static const void* IdentityOf(const Owner* owner) {
        if constexpr (std::is_polymorphic_v<Owner>)
            return dynamic_cast<const void*>(owner);
        else
            return owner;
    }

    template <class Owner>
    static Ref<Referable> LifetimeOf(const Owner* owner) {
        if constexpr (std::is_polymorphic_v<Owner>)
            return const_cast<Referable*>(dynamic_cast<const Referable*>(owner));
        else
            return nullptr;
    }

    void Detach(const void* owner, const MethodKey* method);
    void Dispatch(void* const* arguments) const;
    bool IsUnused() const { return !_state; }

private:
    struct State;

    /// Shared with each raise in progress, which may outlive the event.
    std::shared_ptr<State> _state;
};

/// Calls its listeners, in the order in which they joined.
///
///     character->onDead.Add(this, &Trophy::OnOwnerDead);
///     button->onClick.Add(this, [this] { Buy(1); });
///     onDead.Raise();
///
/// A listener takes all the event's values or none, and leaves by itself when its owner, if a Referable, is destroyed.
/// During a raise listeners may join (they wait for the next), leave (they are not called) and raise again.
/// An exception from a listener ends the raise and reaches the raiser.
template <class... Values>
class Event : public EventBase {
public:
    /// Adding the same owner and method again changes nothing.
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Add(Owner* owner, Method method) {
        Attach({Adapt(std::bind_front(method, owner)), IdentityOf(owner), KeyOf(method), LifetimeOf(owner)});
    }

    /// It stays until RemoveAll(owner) or the owner's end.
    template <class Owner, class Function>
    void Add(Owner* owner, Function function) {
        Attach({Adapt(std::move(function)), IdentityOf(owner), {}, LifetimeOf(owner)});
    }

    /// It stays as long as the event.
    template <class Function>
    void Add(Function function) {
        Attach({Adapt(std::move(function))});
    }

    template <class Owner, class Method>
    void Remove(const Owner* owner, Method method) {
        const MethodKey key = KeyOf(method);
        Detach(IdentityOf(owner), &key);
    }

    void Raise(Values... values) const {
        if (IsUnused())
            return;
        void* const arguments[] = {const_cast<void*>(static_cast<const void*>(std::addressof(values)))..., nullptr};
        Dispatch(arguments);
    }

private:
    template <class Method>
    static MethodKey KeyOf(Method method) {
        return std::bit_cast<MethodKey>(method);
    }

    template <class Function>
    static auto Adapt(Function function) {
        return [function = std::move(function)](const Listener&, [[maybe_unused]] void* const* arguments) mutable {
            if constexpr (std::is_invocable_v<Function&, Values&...>) {
                [&]<size_t... Index>(std::index_sequence<Index...>) {
                    function(*static_cast<std::remove_reference_t<Values>*>(arguments[Index])...);
                }(std::index_sequence_for<Values...>());
            } else {
                function();
            }
        };
    }
};

} // namespace Orvane::Engine
