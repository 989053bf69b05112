/*
 * Applies layer settings to physics and to objects, and derives a drawing order from height.
 * CollisionIgnore hands over its pairs once, on creation, so later edits to its options have no
 * effect. The other two check their object every frame.
 */
#include "core/helpers/LayerHelpers.h"

#include "core/SceneUtils.h"
#include "engine/graphics/Drawable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"

namespace Orvane {

void CollisionIgnoreOption::Describe(TypeBuilder<CollisionIgnoreOption>& type) {
    type.Field("layer1", &CollisionIgnoreOption::layer1);
    type.Field("layer2", &CollisionIgnoreOption::layer2);
    type.Field("ignore", &CollisionIgnoreOption::ignore);
}

void CollisionIgnore::Describe(TypeBuilder<CollisionIgnore>& type) {
    type.Field("ignoreOptions", &CollisionIgnore::ignoreOptions);
}

void CollisionIgnore::OnCreate() {
    for (const auto& [layer1, layer2, ignore] : ignoreOptions) {
        Engine::Physics::IgnoreLayers(layer1, layer2, ignore);
        Engine::Physics2D::IgnoreLayers(layer1, layer2, ignore);
    }
}

void SetLayerFollowGameObject::Describe(TypeBuilder<SetLayerFollowGameObject>& type) {
    type.Field("source", &SetLayerFollowGameObject::source);
    type.Field("setChildrenLayersRecursively", &SetLayerFollowGameObject::setChildrenLayersRecursively);
}

void SetLayerFollowGameObject::LateUpdate() {
    // Acts only when the source's layer differs from the one last copied, so a layer that other
    // code gives this object stays until then.
    if (!source || source->Layer() == _dirtyLayer)
        return;
    _dirtyLayer = source->Layer();
    if (setChildrenLayersRecursively)
        GenericUtils::SetLayerRecursively(&Owner(), _dirtyLayer, true);
    else
        Owner().SetLayer(_dirtyLayer);
}

void SortSpriteOrderY::Update() {
    // The minus sign gives lower objects the larger order: y 1.5 becomes -150 and y 1.25 becomes
    // -125. The factor keeps heights a hundredth apart distinct after the conversion to whole
    // numbers.
    if (auto* drawable = GetComponent<Engine::Drawable>())
        drawable->sortingOrder = Math::ToInt(-Owner().Position().y * 100);
}

} // namespace Orvane
