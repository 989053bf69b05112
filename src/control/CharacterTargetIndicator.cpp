/*
 * Keeps one marker object on whatever the playing character targets. OnStart creates it hidden,
 * and LateUpdate then fetches the target each frame, places the marker and shows or hides it. The
 * target's colliders are cached by SetTarget for MarkerPosition to measure.
 */
#include "control/CharacterTargetIndicator.h"

#include "engine/physics/Collider.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void CharacterTargetIndicator::Describe(TypeBuilder<CharacterTargetIndicator>& type) {
    type.Order(World::CAMERA_ORDER);
    type.Field("indicatorPrefab", &CharacterTargetIndicator::indicatorPrefab);
    type.Field("followTargetMode", &CharacterTargetIndicator::followTargetMode);
    type.Field("offsets", &CharacterTargetIndicator::offsets);
    type.Field("followTargetRotation", &CharacterTargetIndicator::followTargetRotation);
}

void CharacterTargetIndicator::OnStart() {
    // Without a prefab there is no marker, and LateUpdate returns early.
    if (!indicatorPrefab)
        return;
    _indicatorObject = Instantiate(*indicatorPrefab);
    _indicatorObject->SetActive(false);
}

void CharacterTargetIndicator::LateUpdate() {
    const BasePlayerCharacterEntity* character = GameInstance::PlayingCharacterEntity();
    if (!character || !_indicatorObject)
        return;
    SetTarget(character->GetTargetEntity());

    const auto* damageable = Cast<DamageableEntity>(_currentTarget);
    // Targets that cannot take damage count as alive. MarkerPosition dereferences the target, so
    // it is called only when this is true.
    const bool isShown = _currentTarget && !(damageable && damageable->IsDead());
    if (isShown) {
        _indicatorObject->SetPosition(MarkerPosition() + offsets);
        if (followTargetRotation)
            _indicatorObject->SetRotation(_currentTarget->Owner().Rotation());
    }
    _indicatorObject->SetActive(isShown);
}

// The search through the children runs only when the target changes, not every frame.
void CharacterTargetIndicator::SetTarget(BaseGameEntity* target) {
    if (_currentTarget.Get() == target)
        return;
    _currentTarget = target;
    _colliders.clear();
    if (target)
        std::ranges::copy(target->FindAllInChildren<Engine::Collider>(), std::back_inserter(_colliders));
}

Vector3 CharacterTargetIndicator::MarkerPosition() const {
    Vector3 position = _currentTarget->Owner().Position();
    if (followTargetMode != FollowTargetMode::FollowTopBound)
        return position;
    // Only the height is raised, never lowered. With the owner at y 1.0 and collider tops at 2.8
    // and 3.1 the result is 3.1, before offsets. Colliders that are gone or of the other dimension
    // are skipped.
    for (const Engine::Collider* collider : _colliders) {
        if (collider && collider->Is2D() == GameInstance::Singleton()->Is2D())
            position.y = std::max(position.y, collider->GetBounds().Max().y);
    }
    return position;
}

} // namespace Orvane
