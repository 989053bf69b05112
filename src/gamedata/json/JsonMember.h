#pragma once

#include <typeindex>

#include "core/Vocabulary.h"

namespace Orvane {

/// A member of a type that is being written as JSON, as a member policy sees it. A property is a value that the type
/// offers through an accessor; a field is one that it stores.
struct JsonMember {
    std::string name;
    bool isProperty = false;
    std::type_index declaringType;
    /// For a pointer or a Ref, the type that it leads to.
    std::type_index valueType;
    bool isComponent = false;

    /// JsonMember::Of("Icon", &BaseGameData::Icon) is a property, and Of("icon", &BaseGameData::icon) a field.
    template <class Member, class Owner>
    static JsonMember Of(std::string name, Member Owner::* member) {
        using Value = Target<std::remove_cvref_t<std::invoke_result_t<decltype(member), Owner&>>>::Type;
        return {std::move(name), std::is_function_v<Member>, typeid(Owner), typeid(Value),
                std::derived_from<Value, Component>};
    }

private:
    template <class T>
    struct Target {
        using Type = T;
    };
    template <class T>
    struct Target<T*> : Target<std::remove_const_t<T>> {};
    template <class T>
    struct Target<Ref<T>> : Target<T> {};
};

} // namespace Orvane
