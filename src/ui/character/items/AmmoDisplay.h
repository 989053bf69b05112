#pragma once

#include "gamedata/Forward.h"
#include "ui/shell/hud/UIGageValue.h"

namespace Orvane {

/// The parts of a view that show one weapon's ammunition, gathered for the moment of drawing them.
struct AmmoDisplay {
    TextWrapper* textCurrentAmmo;
    TextWrapper* textReserveAmmo;
    TextWrapper* textSumAmmo;
    std::span<const Ref<SceneObject>> requireAmmoSymbols;
    std::span<const Ref<SceneObject>> noRequireAmmoSymbols;
    UIGageValue& gageAmmo;

    /// The reserve is the playing character's. Returns whether the item is a weapon that uses ammunition.
    bool Show(const CharacterItemPtr& item) const;
};

} // namespace Orvane
