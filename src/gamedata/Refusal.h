#pragma once

#include "core/localization/UITextKeys.h"

namespace Orvane {

/// Ends a rule that says no: `return Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD);`
inline bool Refuse(UITextKeys& gameMessage, UITextKeys reason) {
    gameMessage = reason;
    return false;
}

} // namespace Orvane
