#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Orvane::Engine {

class NavWalker;

/// Walks its object over the navigation mesh, round the scenery and past other agents. It does not turn the object.
/// It takes up any position that the object is given, if that is near the mesh.
class NavAgent : public Component {
public:
    /// How hard it looks for a way past other agents. With None it walks through them.
    enum class Avoidance { None, Low, Medium, Good, High };

    float speed = 3.5f;
    /// It has arrived when the way that is left is no longer than this.
    float stoppingDistance = 0;
    /// The room that other agents leave it. Its distance from walls is that of the NavigationSettings.
    float radius = 0.5f;
    float height = 2;
    Avoidance avoidance = Avoidance::Medium;

    NavAgent();
    ~NavAgent() override;

    static void Describe(TypeBuilder<NavAgent>& type);

    /// False while it is disabled, or when there is no mesh near its object.
    bool IsOnMesh() const;

    /// Plans the way at once. A destination that cannot be reached leads to the nearest place that can.
    /// False, with nothing changed, when the agent or the destination is far from the mesh.
    bool SetDestination(Vector3 destination);
    /// Where the planned way ends; its own position without one.
    Vector3 Destination() const;
    /// Until it arrives or is warped.
    bool HasPath() const;
    float RemainingDistance() const;
    /// That of its last frame along the path; Move does not count.
    Vector3 Velocity() const;

    /// A stopped agent keeps its path and stands still.
    bool IsStopped() const { return _isStopped; }
    void SetStopped(bool isStopped) { _isStopped = isStopped; }

    /// Moves as far as the mesh allows, sliding along its edges.
    void Move(Vector3 offset);
    /// Jumps to a position and forgets the path. False when there is no mesh near it: the object goes there regardless.
    bool Warp(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPoseChanged() override;

private:
    /// The walker, when it is on the mesh.
    NavWalker* Located() const;

    /// While it is enabled.
    std::unique_ptr<NavWalker> _walker;
    bool _isStopped = false;
};

} // namespace Orvane::Engine
