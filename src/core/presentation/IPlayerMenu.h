#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BasePlayerCharacterEntity;

/// The menu of what one can do with another player: trade, invite and so on.
class IPlayerMenu {
public:
    /// The gameplay screen puts itself here. Null on a server.
    static inline Ref<IPlayerMenu> Current;

    virtual ~IPlayerMenu() = default;

    virtual void SetActivePlayerCharacter(BasePlayerCharacterEntity* character) = 0;
};

} // namespace Orvane
