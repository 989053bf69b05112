#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class DamageableEntity;

/// A trigger within which entities neither take nor deal damage. Where two overlap, leaving either ends that.
class SafeArea : public Component {
protected:
    void OnCreate() override;

private:
    void CountOverlap(const SceneObject& other, int change);

    /// How many of each entity's colliders are inside, so that an arm that sticks out does not end its safety.
    OrderedMap<Ref<DamageableEntity>, int> _overlaps;
};

} // namespace Orvane
