#pragma once

#include "world/buildings/OpenableBuildingEntity.h"

namespace Orvane {

/// A door. Anybody may close it, locked or not.
class DoorEntity : public OpenableBuildingEntity {
public:
    void OnActivate() override;
};

} // namespace Orvane
