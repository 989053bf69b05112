#pragma once

#include <cstdint>

#include "engine/base/Enum.h"

namespace Orvane {

// A member's name is its key in the language tables. Names, numbers and built-in texts stand in the included files.
#define ORVANE_KEY(name, number, text) name = number,

/// The outcome of a rule or request, where NONE means success, and the fixed labels of the screens.
enum class UITextKeys : uint16_t {
#include "core/localization/UITextKeys.inc"
};

/// Texts with placeholders, for Text::Format.
enum class UIFormatKeys : uint16_t {
#include "core/localization/UIFormatKeys.inc"
};

/// The titles of the kinds of item.
enum class UIItemTypeKeys : uint8_t {
#include "core/localization/UIItemTypeKeys.inc"
};

/// The titles of the kinds of skill.
enum class UISkillTypeKeys : uint8_t {
#include "core/localization/UISkillTypeKeys.inc"
};

#undef ORVANE_KEY

} // namespace Orvane

template <>
inline constexpr int Orvane::Engine::ENUM_LIMIT<Orvane::UITextKeys> = 384;
template <>
inline constexpr int Orvane::Engine::ENUM_LIMIT<Orvane::UIFormatKeys> = 384;
