/*
 * Replays the motion from its start on every enable, computing each frame from the elapsed time
 * and not from the previous frame.
 */
#include "ui/shell/hud/UIMotion.h"

#include "engine/widgets/graphics/OpacityGroup.h"

namespace Orvane {

void UIMotion::Describe(TypeBuilder<UIMotion>& type) {
    type.Field("rise", &UIMotion::rise);
    type.Field("scale", &UIMotion::scale);
    type.Field("opacity", &UIMotion::opacity);
    type.Field("scatter", &UIMotion::scatter);
}

void UIMotion::OnEnable() {
    _start = Time::Now();
    _drift = scatter > 0 ? Random::Range(-scatter, scatter) : 0;
    Update();
}

void UIMotion::Update() {
    const auto seconds = static_cast<float>(Time::Now() - _start);
    // Drift shares this call, so scatter needs a rise curve to show. A drift of 20 is 30 units
    // sideways after 1.5 seconds.
    if (rise)
        Engine::UiRect::Of(Owner()).SetAnchoredPosition({_drift * seconds, rise->Evaluate(seconds)});
    if (scale)
        Owner().SetLocalScale(Vector3(scale->Evaluate(seconds)));
    if (opacity)
        GetOrAddComponent<Engine::OpacityGroup>()->SetOpacity(opacity->Evaluate(seconds));
}

} // namespace Orvane
