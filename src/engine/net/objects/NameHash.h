#pragma once

#include <cstdint>
#include <string_view>

namespace Orvane::Engine {

/// The 32-bit FNV-1a hash. Save files hold the hashes of asset ids, so it must never change.
constexpr uint32_t NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char letter : name) {
        hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    }
    return hash;
}

} // namespace Orvane::Engine
