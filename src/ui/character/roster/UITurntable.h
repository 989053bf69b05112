#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Keeps something in the world turning, and lets the player turn it by dragging over this element.
class UITurntable : public Component, public Engine::IDragListener {
public:
    Ref<SceneObject> target;
    float degreesPerSecond = 14;
    /// For a drag across the whole height of the screen.
    float degreesPerScreen = 360;

    static void Describe(TypeBuilder<UITurntable>& type);

    /// Turns the target back to face the way that it was placed.
    void FaceFront();

    void OnBeginDrag(const PointerEvent&) override { _isDragged = true; }
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { _isDragged = false; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Turn(float degrees);

    /// How the target was placed.
    std::optional<Quaternion> _front;
    float _degrees = 0;
    bool _isDragged = false;
};

} // namespace Orvane
