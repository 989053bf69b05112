#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BasePlayerCharacterEntity;

/// What steers the local player's character. It is a component on the root of a controller's template, of which the
/// character makes a copy on the client that owns it.
class IPlayerController {
public:
    /// A controller puts itself here when it is created.
    static inline Ref<IPlayerController> Current;
    /// The template of the last controller that a character made.
    static inline AssetRef<SceneObject> LastPrefab;

    virtual ~IPlayerController() = default;

    virtual BasePlayerCharacterEntity* PlayingCharacterEntity() const = 0;
    virtual void SetPlayingCharacterEntity(BasePlayerCharacterEntity* entity) = 0;
};

} // namespace Orvane
