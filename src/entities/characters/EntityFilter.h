#pragma once

#include <optional>

namespace Orvane {

/// Which entities a character is looking for. Ally, enemy and neutral are how each of them regards the character.
struct EntityFilter {
    bool findForAlive = false;
    bool findForAlly = false;
    bool findForEnemy = false;
    bool findForNeutral = false;
    /// In degrees. Without one the character looks all around.
    std::optional<float> fov;
};

} // namespace Orvane
