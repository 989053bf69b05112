#pragma once

#include "core/settings/ObjectLayer.h"

// Small components that deal with layers and the order of drawing.
namespace Orvane {

/// Whether two layers pass through each other.
struct CollisionIgnoreOption {
    ObjectLayer layer1;
    ObjectLayer layer2;
    bool ignore = false;

    static void Describe(TypeBuilder<CollisionIgnoreOption>& type);
};

/// Sets which layers collide, in 3D and in 2D, when it is created.
class CollisionIgnore : public Component {
public:
    std::vector<CollisionIgnoreOption> ignoreOptions;

    static void Describe(TypeBuilder<CollisionIgnore>& type);

protected:
    void OnCreate() override;
};

/// Gives its object the layer of another whenever that changes.
class SetLayerFollowGameObject : public Component {
public:
    Ref<SceneObject> source;
    bool setChildrenLayersRecursively = true;

    static void Describe(TypeBuilder<SetLayerFollowGameObject>& type);

protected:
    void LateUpdate() override;

private:
    int _dirtyLayer = 0;
};

/// Draws its object in front of those that stand higher, as a 2D game seen from above needs.
class SortSpriteOrderY : public Component {
protected:
    void Update() override;
};

} // namespace Orvane
