/*
 * Creates objects from their type descriptions and remembers the outcome of casts per type, so
 * that a cast has to be worked out only once.
 */
#include "engine/scene/Object.h"

#include <fmt/format.h>

namespace Orvane::Engine {

std::unique_ptr<Object> Construct(const TypeInfo& type) {
    if (!type.construct)
        throw std::logic_error(fmt::format("{} is abstract or has no default constructor", type.name));
    std::unique_ptr<Object> object = type.construct();
    object->_type = &type;
    return object;
}

size_t Detail::NextCastIndex() {
    static size_t count = 0;
    return count++;
}

void* Detail::LearnCast(Object& object, size_t index, void* result) {
    if (const TypeInfo* type = object.GetType()) {
        // Index 7 in a list of 3 extends it to 8, with the gap marked unknown.
        if (index >= type->castOffsets.size())
            type->castOffsets.resize(index + 1, CAST_UNKNOWN);
        // The offset holds for every object of this exact type.
        type->castOffsets[index] =
            result ? static_cast<int32_t>(static_cast<char*>(result) - reinterpret_cast<char*>(&object))
                   : CAST_IMPOSSIBLE;
    }
    return result;
}

} // namespace Orvane::Engine
