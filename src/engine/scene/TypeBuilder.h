#pragma once

#include <bit>
#include <deque>

#include "engine/scene/Codec.h"

namespace Orvane::Engine {

class Component;

/// What a type's `static void Describe(TypeBuilder<T>& type)` fills in. Loading, copying and the content reference
/// all follow from it. A type that adds nothing to its base needs no Describe of its own.
///
///     void Door::Describe(TypeBuilder<Door>& type) {
///         type.Base<Building>();
///         type.Field("openSeconds", &Door::openSeconds);
///         type.Field("onOpen", &Door::onOpen);
///         type.Operation("Open", &Door::Open);
///     }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// Inherits a described base class; call it first. Component itself need not be named.
    template <class Parent>
    void Base() {
        static_assert(std::derived_from<T, Parent>);
        alignas(T) std::byte storage[sizeof(T)];
        const Parent* parent = reinterpret_cast<T*>(storage);
        _info.Inherit(TypeOf<Parent>(), reinterpret_cast<const std::byte*>(parent) - storage);
    }

    /// The name in content, where the class's own would be ambiguous.
    void Name(std::string name) { _info.name = std::move(name); }

    /// Components run each step in ascending order; the default is 0, or the base's.
    void Order(int order) { _info.order = order; }

    /// A setting, or an event that content can bind to. The member may be private.
    template <class Value, class Owner>
    FieldInfo& Field(std::string_view name, Value Owner::* member) {
        // On every platform that we build for, a pointer to a data member is its offset.
        return _info.AddField({std::string(name), &VALUE_TYPE<Value>, std::bit_cast<ptrdiff_t, Value T::*>(member)});
    }

    /// Lets content write this field's value alone in place of the whole record.
    void Shorthand(std::string fieldName) { _info.shorthand = std::move(fieldName); }

    /// A method with at most one parameter that content can bind to an event or a Callback.
    template <class Result, class Owner, class... Parameter>
    void Operation(std::string_view name, Result (Owner::*method)(Parameter...)) {
        AddOperation<Result, Parameter...>(name, method);
    }

    template <class Result, class Owner, class... Parameter>
    void Operation(std::string_view name, Result (Owner::*method)(Parameter...) const) {
        AddOperation<Result, Parameter...>(name, method);
    }

private:
    template <class Result, class... Parameter>
    void AddOperation(std::string_view name, auto method) {
        static_assert(sizeof...(Parameter) <= 1, "Content can pass one value at most");
        OperationInfo operation{.name = std::string(name), .result = &typeid(Result)};
        (DescribeParameter<std::remove_cvref_t<Parameter>>(operation), ...);
        operation.invoke = [method](Object& target, [[maybe_unused]] const std::any& argument) -> std::any {
            T& self = static_cast<T&>(target);
            if constexpr (std::is_void_v<Result>)
                return (self.*method)(Unbox<std::remove_cvref_t<Parameter>>(argument)...), std::any();
            else
                return (self.*method)(Unbox<std::remove_cvref_t<Parameter>>(argument)...);
        };
        _info.AddOperation(std::move(operation));
    }

    template <class Value>
    static void DescribeParameter(OperationInfo& operation) {
        using Stored = std::conditional_t<std::same_as<Value, std::string_view>, std::string, Value>;
        operation.parameter = &typeid(Detail::ArgumentOf<Value>);
        operation.parameterName = Codec<Stored>::Name;
        operation.readArgument = [](const Data& data) -> std::any {
            return Detail::ToArgument(ReadValue<Stored>(data));
        };
    }

    template <class Value>
    static Value Unbox(const std::any& argument) {
        const auto& value = std::any_cast<const Detail::ArgumentOf<Value>&>(argument);
        if constexpr (std::same_as<Detail::ArgumentOf<Value>, Object*>)
            return Cast<std::remove_reference_t<decltype(*std::declval<Value>())>>(value);
        else
            return value;
    }

    TypeInfo& _info;
};

namespace Detail {

const TypeInfo& Keep(TypeInfo type);

template <class Described>
Described* DescribedBy(void (*)(TypeBuilder<Described>&));

/// Derives from a component to see which of the protected update steps it overrides.
template <class T>
struct UpdateProbe : T {
    static constexpr uint8_t Steps() {
        using Inherited = void (Component::*)();
        constexpr bool FIXED = !requires { requires std::same_as<decltype(&UpdateProbe::FixedUpdate), Inherited>; };
        constexpr bool FRAME = !requires { requires std::same_as<decltype(&UpdateProbe::Update), Inherited>; };
        constexpr bool LATE = !requires { requires std::same_as<decltype(&UpdateProbe::LateUpdate), Inherited>; };
        return FIXED << int(UpdateStep::Fixed) | FRAME << int(UpdateStep::Frame) | LATE << int(UpdateStep::Late);
    }
};

template <class T>
TypeInfo BuildType() {
    TypeInfo info{.name = std::string(NameOf<T>())};
    TypeBuilder<T> builder(info);
    using Described = std::remove_pointer_t<decltype(DescribedBy(&T::Describe))>;
    if constexpr (std::same_as<Described, T>)
        T::Describe(builder);
    else
        builder.template Base<Described>();

    if constexpr (std::derived_from<T, Object> && std::is_default_constructible_v<T>)
        info.construct = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    if constexpr (std::derived_from<T, Component> && !std::same_as<T, Component>) {
        static_assert(!std::is_final_v<T>, "A component cannot be final");
        info.updateSteps = UpdateProbe<T>::Steps();
        if (!info.base)
            builder.template Base<Component>();
    } else if constexpr (std::derived_from<T, Asset> && !std::same_as<T, Asset>) {
        if (!info.base)
            builder.template Base<Asset>();
    }
    return info;
}

} // namespace Detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = Detail::Keep(Detail::BuildType<T>());
    return info;
}

/// A new asset that belongs to the caller instead of the library, such as one renderer's own material.
template <class T>
std::unique_ptr<T> Construct() {
    return std::unique_ptr<T>(static_cast<T*>(Construct(TypeOf<T>()).release()));
}

/// The types that content can name.
namespace Types {

void Register(const TypeInfo& type);

template <class... T>
void Register() {
    (Register(TypeOf<T>()), ...);
}

/// Names a type that this program lacks, such as a screen's on a server. Content that uses it loads without it:
/// references to it are null and bindings to it are dropped.
void RegisterAbsent(std::string_view name);
bool IsAbsent(std::string_view name);

const TypeInfo* Find(std::string_view name);
/// In order of name.
std::vector<const TypeInfo*> All();
/// Every description that has been asked for so far, also of abstract classes and records.
const std::deque<TypeInfo>& Described();

} // namespace Types
} // namespace Orvane::Engine
