#pragma once

namespace Orvane {

/// Marks an object whose colliders attacks and aiming pass through, such as a trigger area.
class IUnHittable {
public:
    virtual ~IUnHittable() = default;
};

} // namespace Orvane
