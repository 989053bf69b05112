#pragma once

#include <functional>
#include <string_view>
#include <typeinfo>

#include "engine/base/Ref.h"

/// The hooks through which add-ons join the game's classes without editing them; docs/addons.md lists the hooks.
///
///     DevExtUtils::AddInstanceMethod("OnPeerConnected", [](BaseGameNetworkManager& manager, int64_t id) { … });
///     DevExtUtils::InvokeInstanceDevExtMethods(this, "OnPeerConnected", connectionId);
///
/// Handlers run in the order in which they were added. They take the hook's values as the same types, by value or by
/// reference. A handler that throws, or whose parameters do not fit, is logged and ends that dispatch.
namespace Orvane::DevExtUtils {
namespace Detail {

/// The object of a dispatch, with its static type erased.
struct Target {
    const std::type_info* type = &typeid(void);
    void* object = nullptr;
    /// Set when it is one, and then the handlers of its base classes apply too.
    Engine::Referable* referable = nullptr;

    template <class T>
    static Target Of(T* object) {
        if constexpr (std::derived_from<T, Engine::Referable>)
            return {&typeid(*object), object, object};
        else
            return {&typeid(T), object};
    }

    template <class T>
    T* As() const {
        if constexpr (std::is_polymorphic_v<T>) {
            if (referable)
                return dynamic_cast<T*>(referable);
        }
        return *type == typeid(T) ? static_cast<T*>(object) : nullptr;
    }
};

/// The values of a dispatch.
struct Arguments {
    const std::type_info* signature;
    void* const* values;
};

struct Handler {
    const std::type_info* signature;
    bool (*accepts)(const Target& target);
    /// Returns the target for the next handler of a chain.
    std::function<Target(const Target& target, void* const* values)> call;
};

template <class... Values>
const std::type_info* SignatureOf() {
    return &typeid(void (*)(std::remove_cvref_t<Values>*...));
}

template <class... Parameters>
decltype(auto) Apply(const auto& function, [[maybe_unused]] void* const* values, auto&... leading) {
    return [&]<size_t... Index>(std::index_sequence<Index...>) {
        return function(leading..., *static_cast<std::remove_reference_t<Parameters>*>(values[Index])...);
    }(std::index_sequence_for<Parameters...>());
}

template <class Result, class Owner, class... Parameters>
Handler InstanceHandler(std::function<Result(Owner&, Parameters...)> function) {
    return {SignatureOf<Parameters...>(), [](const Target& target) { return target.As<Owner>() != nullptr; },
            [function](const Target& target, void* const* values) {
                Owner& self = *target.As<Owner>();
                if constexpr (std::same_as<Result, Owner*>) {
                    Owner* next = Apply<Parameters...>(function, values, self);
                    return next ? Target::Of(next) : Target();
                } else {
                    Apply<Parameters...>(function, values, self);
                    return target;
                }
            }};
}

template <class Result, class... Parameters>
Handler StaticHandler(std::function<Result(Parameters...)> function) {
    return {SignatureOf<Parameters...>(), [](const Target&) { return true; },
            [function](const Target& target, void* const* values) {
                Apply<Parameters...>(function, values);
                return target;
            }};
}

/// `scope` is empty for an instance hook.
void Add(std::string_view scope, std::string_view hook, Handler handler);
Target InvokeDevExtMethods(std::string_view scope, std::string_view hook, Target target, Arguments arguments,
                           bool isChain);

Target Dispatch(std::string_view scope, std::string_view hook, Target target, bool isChain, auto&... values) {
    void* const addresses[] = {const_cast<void*>(static_cast<const void*>(std::addressof(values)))..., nullptr};
    return InvokeDevExtMethods(scope, hook, target, {SignatureOf<decltype(values)...>(), addresses}, isChain);
}

} // namespace Detail

/// The handler's first parameter, a reference, says which class it joins. It also runs for subclasses.
template <class Function>
void AddInstanceMethod(std::string_view baseMethodName, Function handler) {
    Detail::Add({}, baseMethodName, Detail::InstanceHandler(std::function(std::move(handler))));
}

/// Joins a namespace of operations, such as "PlayerCharacterDataExtensions".
template <class Function>
void AddStaticMethod(std::string_view type, std::string_view baseMethodName, Function handler) {
    Detail::Add(type, baseMethodName, Detail::StaticHandler(std::function(std::move(handler))));
}

/// Does nothing for null.
template <class T>
void InvokeInstanceDevExtMethods(T* obj, std::string_view baseMethodName, auto&&... args) {
    if (obj)
        Detail::Dispatch({}, baseMethodName, Detail::Target::Of(const_cast<std::remove_const_t<T>*>(obj)), false,
                         args...);
}

void InvokeStaticDevExtMethods(std::string_view type, std::string_view baseMethodName, auto&&... args) {
    Detail::Dispatch(type, baseMethodName, {}, false, args...);
}

/// A handler that returns a pointer to its class chooses the object for the next. Returns the last object reached.
template <class T>
T* InvokeInstanceDevExtMethodsLoopItself(T* obj, std::string_view baseMethodName, auto&&... args) {
    if (!obj)
        return nullptr;
    return Detail::Dispatch({}, baseMethodName, Detail::Target::Of(obj), true, args...).template As<T>();
}

/// Removes every handler.
void Reset();

} // namespace Orvane::DevExtUtils
