/*
 * Counts down on the server while an entity stands still, then has its custom animation played for
 * everyone and starts counting again.
 */
#include "models/addons/PlayCustomAnimationAfterIdle.h"

#include "engine/animation/AnimationClip.h"
#include "entities/BaseGameEntity.h"
#include "models/GameEntityModel.h"
#include "models/ModelCapabilities.h"

namespace Orvane {

void PlayCustomAnimationAfterIdle::Describe(TypeBuilder<PlayCustomAnimationAfterIdle>& type) {
    type.Field("delayAfterIdle", &PlayCustomAnimationAfterIdle::delayAfterIdle);
    type.Field("animationId", &PlayCustomAnimationAfterIdle::animationId);
}

void PlayCustomAnimationAfterIdle::OnStart() {
    _entity = GetComponent<BaseGameEntity>();
    _countDown = delayAfterIdle;
}

void PlayCustomAnimationAfterIdle::Update() {
    if (!_entity || !_entity->IsServer())
        return;
    // Movement refills the whole delay, so short pauses do not add up.
    if (HasDirectionMovement(_entity->GetMovementState())) {
        _countDown = delayAfterIdle;
        return;
    }
    _countDown -= Time::DeltaTime();
    if (_countDown > 0)
        return;
    _entity->CallAllPlayCustomAnimation(animationId);
    // The clip's length is added so that the pause starts after the animation: a 2 s clip with a
    // delay of 3 gives 5 s between plays.
    _countDown = AnimationLength() + delayAfterIdle;
}

float PlayCustomAnimationAfterIdle::AnimationLength() const {
    // A model that offers no custom animations counts as length 0, leaving the plain delay.
    auto* model = Cast<ICustomAnimationModel>(_entity->Model());
    const Engine::AnimationClip* clip = model ? model->GetCustomAnimationClip(animationId) : nullptr;
    return clip ? clip->Length() : 0;
}

} // namespace Orvane
