#pragma once

#include <any>

#include "engine/base/Event.h"
#include "engine/scene/Data.h"
#include "engine/scene/Object.h"

namespace Orvane::Engine {
namespace Detail {

/// What an event offers to the operations that are bound to it.
struct EventSignature {
    const std::type_info* value = &typeid(void);
    std::any (*box)(void* const* arguments) = nullptr;
};

void ReadBindings(const Data& data, EventBase& event, EventSignature signature);
void CopyBindings(const EventBase& from, EventBase& to);

/// A value in the form in which an operation takes it.
template <class Value>
auto ToArgument(const Value& value) {
    if constexpr (std::is_pointer_v<Value> && std::is_polymorphic_v<std::remove_pointer_t<Value>>)
        return AsObject(value);
    else if constexpr (requires { value.Id().IsAlive(); })
        return AsObject(value.Get());
    else if constexpr (std::same_as<Value, std::string_view>)
        return std::string(value);
    else
        return value;
}

template <class Value>
using ArgumentOf = decltype(ToArgument(std::declval<const std::remove_cvref_t<Value>&>()));

/// What every Callback shares, whatever its signature.
class CallbackBase {
public:
    explicit operator bool() const { return _target; }

    void Read(const Data& data, const std::type_info& parameter, const std::type_info& result);
    void CopyFrom(const CallbackBase& other);

protected:
    std::any Invoke(const std::any& argument) const;

private:
    Ref<Object> _target;
    const OperationInfo* _operation = nullptr;
};

} // namespace Detail

template <class Signature>
class Callback;

/// One operation of an object or asset, chosen in content, that answers a question.
template <class Result, class Parameter>
class Callback<Result(Parameter)> : public Detail::CallbackBase {
public:
    /// The default value of the result when nothing is bound.
    Result operator()(Parameter argument) const {
        return *this ? std::any_cast<Result>(Invoke(Detail::ToArgument(argument))) : Result{};
    }
};

} // namespace Orvane::Engine
