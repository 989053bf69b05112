#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BaseGameEntity;

/// Makes the entity beside it fidget: whenever it has stood still for a while, the server has every client play one
/// of its model's custom animations.
class PlayCustomAnimationAfterIdle : public Component {
public:
    /// Seconds of standing before it plays, and between one play and the next.
    float delayAfterIdle = 3;
    int animationId = 0;

    static void Describe(TypeBuilder<PlayCustomAnimationAfterIdle>& type);

protected:
    void OnStart() override;
    void Update() override;

private:
    /// 0 when the model has no such animation.
    float AnimationLength() const;

    Ref<BaseGameEntity> _entity;
    float _countDown = 0;
};

} // namespace Orvane
