#pragma once

#include <recastnavigation/DetourPathCorridor.h>

#include "engine/navigation/mesh/TiledNavMesh.h"

namespace Orvane::Engine {

class NavAgent;

/// An enabled agent's place on the mesh, and the corridor of polygons along which it walks.
class NavWalker {
public:
    explicit NavWalker(NavAgent& agent);

    const NavAgent& Agent() const { return _agent; }
    bool IsOnMesh() const { return _firstPolygon != 0; }
    Vector3 Position() const;
    Vector3 Destination() const;
    bool HasPath() const { return _goal.has_value(); }
    const Vector3& Velocity() const { return _velocity; }
    /// Straight for the next corner, at full speed.
    const Vector3& WishedVelocity() const { return _wishedVelocity; }

    /// Catches up with the object and the mesh, where either has changed. Returns IsOnMesh.
    bool Locate(TiledNavMesh& mesh);
    void ForgetPlace() { _objectPosition.reset(); }
    /// The object's pose has changed, perhaps by the walker's own hand.
    void NoteObjectMoved() { _hasObjectMoved = true; }
    void ForgetPath();

    // These need it to be on the mesh.
    bool Plan(TiledNavMesh& mesh, Vector3 goal);
    float RemainingDistance(TiledNavMesh& mesh);
    void Shift(TiledNavMesh& mesh, Vector3 offset);
    void PlaceObject();

    // The two halves of a frame.
    void Steer(TiledNavMesh& mesh);
    void Advance(TiledNavMesh& mesh, float seconds, std::optional<Vector3> detourVelocity);

private:
    static constexpr int MAX_CORNERS = 32;

    /// The next points at which the path bends.
    struct Corners {
        std::array<Vector3, MAX_CORNERS> points;
        int count = 0;
        /// From the walker through all of them, over the ground.
        float length = 0;
        bool reachEnd = false;
    };

    /// Takes the place on the mesh that is nearest to a position, and plans again from there.
    void Settle(TiledNavMesh& mesh, Vector3 position);
    Corners FindCorners(TiledNavMesh& mesh, int limit);
    void Follow(TiledNavMesh& mesh, float distance);
    void Arrive(TiledNavMesh& mesh);
    /// Where its object is now.
    Vector3 ObjectPosition() const;
    /// After every change to the corridor.
    void NoteCorridorChanged() { _firstPolygon = _corridor.getFirstPoly(); }

    NavAgent& _agent;
    dtPathCorridor _corridor;
    /// Where its object was when it last looked. Any other position is somebody else's doing.
    std::optional<Vector3> _objectPosition;
    /// Since it last looked. Until then the object is where it was, and need not be read: in a crowd of thousands
    /// each object that is read is a few cache misses.
    bool _hasObjectMoved = true;
    uint32_t _meshRevision = 0;
    /// That of the corridor, which keeps its polygons elsewhere: every agent asks whether it is on the mesh a few times
    /// a frame, and in a crowd of thousands each look there would be a cache miss.
    dtPolyRef _firstPolygon = 0;

    std::optional<Vector3> _goal;
    bool _reachesGoal = false;
    /// The route was too long for the corridor, and goes on from its end.
    bool _isCutShort = false;
    Vector3 _velocity;
    Vector3 _wishedVelocity;
};

} // namespace Orvane::Engine
