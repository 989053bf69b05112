#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Orvane::Engine {

class Data;
class Object;

/// How the values of one C++ type are named, read and copied; see Codec.
struct ValueType {
    std::string (*name)();
    void (*read)(const Data& data, void* value);
    void (*copy)(const void* from, void* to);
    /// Whether assignment alone makes a correct copy.
    bool isPlain;
};

/// One setting or event of a described type.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    ptrdiff_t offset = 0;
    bool isLoadable = true;
    std::vector<std::any> annotations;

    /// Marks state that a copy of a template inherits, though content cannot set it.
    FieldInfo& CopyOnly() {
        isLoadable = false;
        return *this;
    }

    /// Attaches a value of any type, for tools to find.
    FieldInfo& Annotate(std::any annotation) {
        annotations.push_back(std::move(annotation));
        return *this;
    }

    template <class T>
    const T* Annotation() const {
        for (const std::any& annotation : annotations) {
            if (const T* found = std::any_cast<T>(&annotation))
                return found;
        }
        return nullptr;
    }
};

/// A method that content can bind to an event. An object travels as Object*, any other value as its own type.
struct OperationInfo {
    std::string name;
    /// `void` for an operation without a parameter.
    const std::type_info* parameter = &typeid(void);
    const std::type_info* result = &typeid(void);
    std::string (*parameterName)() = nullptr;
    std::any (*readArgument)(const Data& data) = nullptr;
    std::function<std::any(Object& target, const std::any& argument)> invoke;
};

/// The steps of a frame that a component can override.
enum class UpdateStep : uint8_t { Fixed, Frame, Late };

/// What a type's Describe said of it, with all that it inherits.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    /// Null for abstract types and plain records.
    std::unique_ptr<Object> (*construct)() = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// The field that receives a value written without braces.
    std::string shorthand;
    int order = 0;
    /// One bit for each UpdateStep that the type overrides.
    uint8_t updateSteps = 0;
    /// Where each class or interface that has been asked for lies within an object of this type; see Cast.
    mutable std::vector<int32_t> castOffsets;

    bool IsA(const TypeInfo& other) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;

    void Inherit(const TypeInfo& parent, ptrdiff_t parentOffset);
    /// These replace an inherited entry of the same name.
    FieldInfo& AddField(FieldInfo field);
    void AddOperation(OperationInfo operation);

    void ReadFields(const Data& data, void* instance) const;
    /// With `plainToo` false, only the fields for which assignment is not enough.
    void CopyFields(const void* from, void* to, bool plainToo) const;
};

template <class T>
class TypeBuilder;

namespace Detail {

/// Cuts the unqualified name of T out of the signature of NameOf<T>.
std::string_view TypeNameIn(std::string_view signature);

template <class T>
std::string_view NameOf() {
    return TypeNameIn(__PRETTY_FUNCTION__);
}

} // namespace Detail
} // namespace Orvane::Engine
