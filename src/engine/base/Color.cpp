/*
 * Converts colours between text, packed 32-bit numbers and float channels, and blends or
 * linearises them. Parse sends text with a leading '#' to the hex reader and looks up the rest by
 * name. Both routes end in one packed form, red in the top byte and alpha in the lowest, which
 * UnpackColor spreads out. Text that fits neither gives nullopt.
 */
#include "engine/base/Color.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Math.h"
#include "engine/base/Text.h"

namespace Orvane::Engine {
namespace {

// Names must be lower case, since Parse lowers its input before comparing.
constexpr struct {
    std::string_view name;
    uint32_t rgba;
} NAMED_COLORS[] = {
    {"black", 0x000000ff},   {"blue", 0x0000ffff},   {"brown", 0xa52a2aff},  {"clear", 0x00000000},
    {"cyan", 0x00ffffff},    {"gray", 0x808080ff},   {"green", 0x00ff00ff},  {"grey", 0x808080ff},
    {"magenta", 0xff00ffff}, {"orange", 0xffa500ff}, {"purple", 0x800080ff}, {"red", 0xff0000ff},
    {"silver", 0xc0c0c0ff},  {"white", 0xffffffff},  {"yellow", 0xffff00ff},
};

Color UnpackColor(uint32_t rgba) {
    const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xff) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color> ParseHexColor(std::string_view digits) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The end check refuses a bad digit part-way, as in "12g"; empty text and overflow arrive as
    // errors.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    switch (digits.size()) {
    case 3:
        // Spreads the digits a byte apart, then repeats each by multiplying: 0xabc gives
        // 0x0a0b0c00, times 0x11 is 0xaabbcc00, and full alpha completes it.
        return UnpackColor(((value & 0xf00) << 16 | (value & 0xf0) << 12 | (value & 0xf) << 8) * 0x11 | 0xff);
    case 6:
        return UnpackColor(value << 8 | 0xff);
    case 8:
        return UnpackColor(value);
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#'))
        return ParseHexColor(text.substr(1));
    const std::string lowerCase = Text::ToLower(text);
    for (const auto& [name, rgba] : NAMED_COLORS) {
        if (name == lowerCase)
            return UnpackColor(rgba);
    }
    return std::nullopt;
}

Color Color::Lerp(Color from, Color to, float t) {
    t = Math::Clamp01(t);
    return from * (1 - t) + to * t;
}

std::string Color::ToHex() const {
    // Clamping keeps each channel to two digits: 0.2 gives 51, written 33, and 1.5 gives FF.
    const auto byte = [](float channel) { return Math::RoundToInt(Math::Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

// Undoes the sRGB curve, so 0.5 becomes about 0.214; alpha is not curve-encoded and stays as it
// is.
Color Color::ToLinear() const {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return {linear(r), linear(g), linear(b), a};
}

} // namespace Orvane::Engine
