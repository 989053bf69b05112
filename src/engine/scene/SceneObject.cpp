/*
 * Keeps a tree of objects that store their pose relative to the parent and work out the world pose
 * on demand. A setter marks the cached world pose stale for the object and those below it, and the
 * next reader rebuilds it from the parents downward. Changes of parent, activity and layer are
 * checked here, then handed to Lifecycle.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Lifecycle.h"

namespace Orvane::Engine {
namespace {

// An axis of zero scale gives 0 instead of an infinity or NaN.
Vector3 DivideOrZero(Vector3 value, Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = scale[axis] != 0 ? value[axis] / scale[axis] : 0;
    return value;
}

} // namespace

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() {
    // The list is emptied before the first child is deleted, so nothing can reach a half-deleted
    // child through it. The object's own components go after the children, last to first.
    for (const SceneObject* child : std::exchange(_children, {}))
        delete child;
    while (!_components.empty()) {
        // Taken from the list first, so that its destructor cannot find it there half destroyed.
        const std::unique_ptr<Component> last = std::move(_components.back());
        _components.pop_back();
    }
}

void SceneObject::Describe(TypeBuilder<SceneObject>& type) {
    type.Operation("SetActive", &SceneObject::SetActive);
    type.Operation("MoveToFirstSibling", &SceneObject::MoveToFirstSibling);
    type.Operation("MoveToLastSibling", &SceneObject::MoveToLastSibling);
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetLayer(int layer) {
    // A layer out of range is logged and the old one kept; setting the same layer again notifies
    // nobody.
    if (layer < 0 || layer >= LAYER_COUNT)
        Log::Error("SceneObject", "{} cannot go to layer {}", Path(), layer);
    else if (std::exchange(_layer, layer) != layer)
        Lifecycle::Notify(this, &Component::OnLayerChanged);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_isActiveSelf, active) == active)
        return;
    Lifecycle::Notify(_parent, &Component::OnChildrenChanged);
    Lifecycle::Instance().Refresh(*this);
}

SceneObject& SceneObject::Root() {
    return _parent ? _parent->Root() : *this;
}

void SceneObject::SetParent(SceneObject* parent, KeepPose keep) {
    if (parent == _parent || !InstanceId().IsAlive())
        return;
    // A template's objects must stay in a template, and its root, having no parent, cannot move at
    // all. A world object cannot go under a template's.
    const bool leavesItsKind =
        _isInTemplate ? !parent || !parent->_isInTemplate || !_parent : parent && parent->_isInTemplate;
    // IsInside counts the object itself, so this refuses any cycle, including the object as its
    // own parent.
    if (leavesItsKind || (parent && (parent->IsInside(*this) || !parent->InstanceId().IsAlive()))) {
        Log::Error("SceneObject", "{} cannot be moved to {}", Path(), parent ? parent->Path() : "the root");
        return;
    }
    // Done before the move, while the old parent still determines the world pose. With x at 10 and
    // a new unturned root parent at 4 with scale 2, the local x becomes (10 - 4) / 2 = 3.
    if (keep == KeepPose::World) {
        const Pose pose = WorldPose();
        const Vector3 position(pose.matrix[3]);
        _localPosition = parent ? parent->PointToLocal(position) : position;
        _localRotation = parent ? Math::Inverse(parent->Rotation()) * pose.rotation : pose.rotation;
        _localScale = parent ? DivideOrZero(pose.scale, parent->Scale()) : pose.scale;
    }
    Lifecycle::Instance().Move(*this, parent);
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

int SceneObject::SiblingIndex() const {
    return _parent ? IndexOf(_parent->_children, this) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    std::vector<SceneObject*>& siblings = _parent->_children;
    index = std::clamp(index, 0, Count(siblings) - 1);
    if (siblings[index] == this)
        return;
    // The index is the final place, counted after the removal: in A, B, C, moving A to 2 first
    // leaves B, C, then gives B, C, A.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
    Lifecycle::Notify(_parent, &Component::OnChildrenChanged);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    // Only the first child of a matching name is followed, even if the rest of the path exists
    // under a later one.
    const auto child = std::ranges::find(_children, path.substr(0, slash), &SceneObject::_name);
    if (child == _children.end())
        return nullptr;
    return slash == std::string_view::npos ? *child : (*child)->FindChild(path.substr(slash + 1));
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    // Depth first: a child's whole subtree is searched before its next sibling, so a deep match
    // can win over a direct child further on.
    for (SceneObject* child : _children) {
        if (SceneObject* found = child->_name == name ? child : child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

SceneObject* SceneObject::CreateChild(std::string name) {
    SceneObject* child = Lifecycle::NewObject(std::move(name), true).release();
    Lifecycle::Instance().Link(*child, this);
    // The parent's list owns the child by now. Only a child in the world is admitted.
    if (!_isInTemplate)
        Lifecycle::Instance().Admit({&child, 1});
    return child;
}

void SceneObject::SetLocalPosition(Vector3 position) {
    if (std::exchange(_localPosition, position) != position)
        InvalidatePose();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    // Compared once normalised, as it is kept: a rotation that is unit length but for its last bit is no change.
    rotation = Math::Normalize(rotation);
    if (std::exchange(_localRotation, rotation) != rotation)
        InvalidatePose();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (std::exchange(_localScale, scale) != scale)
        InvalidatePose();
}

void SceneObject::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The first change marks the tree stale, so the later ones stop at once, unless a watcher has
    // read the pose in between.
    SetLocalPosition(position);
    SetLocalRotation(rotation);
    SetLocalScale(scale);
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->PointToLocal(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? Math::Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetPose(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Matrix4 SceneObject::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 SceneObject::PointToWorld(Vector3 localPoint) const {
    return Math::TransformPoint(LocalToWorld(), localPoint);
}

Vector3 SceneObject::PointToLocal(Vector3 worldPoint) const {
    // Undoes position, rotation and scale one level at a time from the root down, because the
    // combined Scale() is only approximate under uneven scaling.
    const Vector3 inParent = _parent ? _parent->PointToLocal(worldPoint) : worldPoint;
    return DivideOrZero(Math::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

void SceneObject::RefreshPose() const {
    _worldPose = {Math::Compose(_localPosition, _localRotation, _localScale), _localRotation, _localScale,
                  _worldPose.version + 1};
    if (_parent) {
        // This refreshes a stale parent too, which keeps the rule that InvalidatePose relies on:
        // above a fresh pose all are fresh.
        const Pose& above = _parent->WorldPose();
        _worldPose.matrix = above.matrix * _worldPose.matrix;
        _worldPose.rotation = above.rotation * _localRotation;
        _worldPose.scale *= above.scale;
    }
    _isPoseStale = false;
}

void SceneObject::InvalidatePose() {
    // Reading a pose refreshes all those above it, so below a stale one everything is stale already.
    if (std::exchange(_isPoseStale, true))
        return;
    // The flag is already set, so a watcher that reads this object's pose here gets the new one.
    // Several moves with no read between them call it once.
    for (Component* watcher : _poseWatchers)
        watcher->OnPoseChanged();
    for (SceneObject* child : _children)
        child->InvalidatePose();
}

} // namespace Orvane::Engine
