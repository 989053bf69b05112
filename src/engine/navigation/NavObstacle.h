#pragma once

#include "engine/physics/Positive.h"
#include "engine/physics/geometry/Convex.h"
#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// Cuts a hole in the navigation mesh for as long as it is enabled. The colliders on its object are left out of the
/// mesh, so a door that disables its obstacle lets walkers through.
class NavObstacle : public Component {
public:
    enum class Shape { Box, Capsule };

    static void Describe(TypeBuilder<NavObstacle>& type);

    /// In the object's space. A capsule stands upright within the box.
    void SetShape(Shape shape, Vector3 center, Vector3 size);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPoseChanged() override;

private:
    friend class NavigationSystem;

    Convex MakeVolume() const;

    Shape _shape = Shape::Box;
    Vector3 _center;
    Positive<Vector3> _size{Vector3(1)};
};

} // namespace Orvane::Engine
