#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Something that a player can select.
class ITargetableEntity {
public:
    virtual ~ITargetableEntity() = default;

    /// The object that stands for it.
    virtual SceneObject* EntityTransform() const = 0;
    /// One click both selects it and acts on it.
    virtual bool SetAsTargetInOneClick() const = 0;
    virtual bool NotBeingSelectedOnClick() const = 0;
};

} // namespace Orvane
