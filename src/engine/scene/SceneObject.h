#pragma once

#include "engine/scene/ComponentFinder.h"

namespace Orvane::Engine {

class Component;

/// Which pose an object keeps when it gets another parent.
enum class KeepPose { World, Local };

/// A named place in the world's tree, with a pose and components. Made by World::Create, Instantiate or CreateChild.
class SceneObject : public Object, public ComponentFinder<SceneObject> {
public:
    SceneObject();
    ~SceneObject() override;

    static void Describe(TypeBuilder<SceneObject>& type);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "Root/Child/Name", for messages.
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// In 0..31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    /// Its own flag, whatever its parents' are.
    bool IsActiveSelf() const { return _isActiveSelf; }
    /// Whether it and all its parents are active, in the world.
    bool IsActive() const { return _isActive; }
    /// Creates and enables, or disables, the components of its tree before it returns.
    void SetActive(bool active);
    bool IsInTemplate() const { return _isInTemplate; }
    /// Whether it has been destroyed, and only waits for the frame to end.
    bool IsDestroyed() const { return _isDestroyed; }

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    /// Null makes it a root object. A parent inside its own tree is refused.
    void SetParent(SceneObject* parent, KeepPose keep = KeepPose::World);
    /// True for the object itself too.
    bool IsInside(const SceneObject& ancestor) const;
    /// Copy the list before a loop that adds, moves or at once destroys children.
    const std::vector<SceneObject*>& Children() const { return _children; }
    int SiblingIndex() const;
    /// An index beyond either end means that end.
    void SetSiblingIndex(int index);
    void MoveToFirstSibling() { SetSiblingIndex(0); }
    void MoveToLastSibling() { SetSiblingIndex(INT_MAX); }
    /// By a path of direct children, "Arm/Hand".
    SceneObject* FindChild(std::string_view path) const;
    /// The first of that name at any depth.
    SceneObject* FindDescendant(std::string_view name) const;
    SceneObject* CreateChild(std::string name);

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalEulerAngles() const { return Math::ToEuler(_localRotation); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Math::Euler(degrees)); }
    void SetLocalScale(Vector3 scale);
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const { return WorldPose().rotation; }
    Vector3 EulerAngles() const { return Math::ToEuler(Rotation()); }
    /// The product of the scales above it; approximate when a turned object is scaled unevenly.
    Vector3 Scale() const { return WorldPose().scale; }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Math::Euler(degrees)); }
    void SetPose(Vector3 position, Quaternion rotation);
    void LookAt(Vector3 point, Vector3 up = Math::UP) { SetRotation(Math::LookRotation(point - Position(), up)); }

    Vector3 Right() const { return Rotation() * Math::RIGHT; }
    Vector3 Up() const { return Rotation() * Math::UP; }
    Vector3 Forward() const { return Rotation() * Math::FORWARD; }

    const Matrix4& LocalToWorld() const { return WorldPose().matrix; }
    Matrix4 WorldToLocal() const;
    Vector3 PointToWorld(Vector3 localPoint) const;
    /// An axis of no scale gives 0.
    Vector3 PointToLocal(Vector3 worldPoint) const;
    Vector3 DirectionToWorld(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 DirectionToLocal(Vector3 worldDirection) const { return Math::Inverse(Rotation()) * worldDirection; }
    /// Differs from the last reading whenever the world pose may have changed since.
    uint32_t PoseVersion() const { return WorldPose().version; }

private:
    friend class Component;
    friend class Lifecycle;
    friend class Template;
    friend class TreeCopier;

    struct Pose {
        Matrix4 matrix;
        Quaternion rotation;
        Vector3 scale{1};
        uint32_t version = 0;
    };

    const Pose& WorldPose() const {
        if (_isPoseStale)
            RefreshPose();
        return _worldPose;
    }
    void RefreshPose() const;
    void InvalidatePose();

    // The pose and what leads to it come first, and the names last: a frame reads the poses of thousands of objects,
    // and each line of them that it need not fetch is a cache miss saved.
    int _layer = 0;
    bool _isActiveSelf = true;
    bool _isActive = false;
    bool _isInTemplate = false;
    bool _isDestroyed = false;
    bool _survivesScenes = false;
    mutable bool _isPoseStale = true;
    /// Its place in the world's list, while it is a root object.
    int32_t _rootSlot = -1;

    SceneObject* _parent = nullptr;
    /// Owned.
    std::vector<SceneObject*> _children;
    /// Those of its components that watch the pose, in the order of the list below. A move tells them without
    /// touching the others, which an entity has many of.
    std::vector<Component*> _poseWatchers;
    std::vector<std::unique_ptr<Component>> _components;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1};
    mutable Pose _worldPose;

    std::string _name;
    std::string _tag;
};

} // namespace Orvane::Engine

// The two are of no use apart.
#include "engine/scene/Component.h"
