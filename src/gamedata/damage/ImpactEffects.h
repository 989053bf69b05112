#pragma once

#include "core/settings/ObjectTag.h"
#include "gamedata/Forward.h"
#include "gamedata/Lazy.h"

namespace Orvane {

/// The effect for striking objects of one tag.
struct ImpactEffect {
    ObjectTag tag;
    GameEffect* effect = nullptr;

    static void Describe(TypeBuilder<ImpactEffect>& type);
};

/// Chooses the effect that shows where a blow or a bullet lands, by the tag of what it struck.
class ImpactEffects : public Asset {
public:
    GameEffect* defaultEffect = nullptr;
    std::vector<ImpactEffect> effects;

    static void Describe(TypeBuilder<ImpactEffects>& type);

    /// By tag. Of two entries for one tag, the later counts.
    const OrderedMap<std::string, GameEffect*>& Effects() const;
    /// The tag's effect, or else the default one, which may be null.
    GameEffect* TryGetEffect(const std::string& tag) const { return ValueOr(Effects(), tag, defaultEffect); }
    void PrepareRelatesData() const;

private:
    Lazy<OrderedMap<std::string, GameEffect*>> _effectsByTag;
};

} // namespace Orvane
