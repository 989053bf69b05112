#pragma once

#include "ui/shell/wrappers/InputFieldWrapper.h"

namespace Orvane {

/// The number that the player typed, or 1 when there is no field or it holds no whole number.
inline int32_t AmountInField(const InputFieldWrapper* field) {
    return field ? Text::ParseInt(field->GetText()).value_or(1) : 1;
}

} // namespace Orvane
