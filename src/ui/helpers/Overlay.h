#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// The base of a component that draws over the whole interface, on a canvas of its own that is there while it is
/// enabled.
class Overlay : public Component {
protected:
    /// Fills the new canvas.
    virtual void Build(SceneObject& canvas) = 0;

    void OnEnable() override;
    void OnDisable() override { Destroy(_canvas.Get()); }

private:
    Ref<SceneObject> _canvas;
};

} // namespace Orvane
