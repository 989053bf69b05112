#pragma once

#include "core/Vocabulary.h"
#include "engine/base/Curve.h"

namespace Orvane {

/// Moves, scales and fades an element along curves over the seconds since it was enabled. One that is left out is
/// not applied.
class UIMotion : public Component {
public:
    /// Units above its anchor.
    std::optional<Engine::Curve> rise;
    std::optional<Engine::Curve> scale;
    std::optional<Engine::Curve> opacity;
    /// It also drifts sideways, at a random speed of up to this many units a second.
    float scatter = 0;

    static void Describe(TypeBuilder<UIMotion>& type);

protected:
    void OnEnable() override;
    void Update() override;

private:
    double _start = 0;
    float _drift = 0;
};

} // namespace Orvane
