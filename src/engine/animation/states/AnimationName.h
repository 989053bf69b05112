#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Engine {

/// The name of a parameter or state as a number, so that code which uses it every frame compares no text.
class AnimationName {
public:
    constexpr AnimationName() = default;
    constexpr AnimationName(std::string_view text) {
        for (const char letter : text)
            _hash = (_hash ^ static_cast<uint8_t>(letter)) * FNV_PRIME;
    }
    constexpr AnimationName(const char* text) : AnimationName(std::string_view(text)) {}
    AnimationName(const std::string& text) : AnimationName(std::string_view(text)) {}

    constexpr bool operator==(const AnimationName&) const = default;

private:
    static constexpr uint64_t FNV_PRIME = 0x100000001b3;

    uint64_t _hash = 0xcbf29ce484222325;
};

} // namespace Orvane::Engine
