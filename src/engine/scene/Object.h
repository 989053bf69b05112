#pragma once

#include <climits>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/scene/TypeInfo.h"

namespace Orvane::Engine {

/// The base of scene objects, components and assets: whatever content can describe and refer to.
class Object : public Referable {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Null only for an object that was made on the stack or with `new`, and not through the engine.
    const TypeInfo* GetType() const { return _type; }

    /// While a tree is being copied, the twin of an object inside it; otherwise the object itself.
    Object* Twin() { return _twin ? _twin : this; }

private:
    friend class TreeCopier;
    friend std::unique_ptr<Object> Construct(const TypeInfo& type);

    const TypeInfo* _type = nullptr;
    Object* _twin = nullptr;
};

/// A new object with its class's defaults, which belongs to the caller.
std::unique_ptr<Object> Construct(const TypeInfo& type);

namespace Detail {

inline constexpr int32_t CAST_UNKNOWN = INT32_MIN;
inline constexpr int32_t CAST_IMPOSSIBLE = INT32_MAX;

size_t NextCastIndex();
void* LearnCast(Object& object, size_t index, void* result);

} // namespace Detail

/// The object as a class or interface, or null. Unlike dynamic_cast it costs one table look-up.
template <class T>
T* Cast(Object* object) {
    if (!object)
        return nullptr;
    static const size_t index = Detail::NextCastIndex();
    const TypeInfo* type = object->GetType();
    if (!type || index >= type->castOffsets.size() || type->castOffsets[index] == Detail::CAST_UNKNOWN) [[unlikely]]
        return static_cast<T*>(Detail::LearnCast(*object, index, dynamic_cast<std::remove_const_t<T>*>(object)));
    const int32_t offset = type->castOffsets[index];
    return offset == Detail::CAST_IMPOSSIBLE ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}

template <class T>
const T* Cast(const Object* object) {
    return Cast<T>(const_cast<Object*>(object));
}

template <class T, class From>
T* Cast(const Ref<From>& object) {
    if constexpr (std::derived_from<From, Object>)
        return Cast<T>(static_cast<Object*>(object.Get()));
    else
        return dynamic_cast<T*>(object.Get());
}

/// The object behind a pointer to one of its classes or interfaces.
template <class T>
Object* AsObject(T* pointer) {
    return const_cast<Object*>(dynamic_cast<const Object*>(pointer));
}

namespace Detail {

template <class T>
bool Accepts(Object& candidate) {
    return Cast<T>(&candidate) != nullptr;
}

} // namespace Detail
} // namespace Orvane::Engine
