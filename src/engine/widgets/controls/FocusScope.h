#pragma once

#include "engine/widgets/controls/Selectable.h"

namespace Orvane::Engine {

/// Keeps automatic navigation among the controls below its object, as a window or a dialog should.
class FocusScope : public Widget {
public:
    /// For a dialog: takes the selection when it is enabled, and gives it back when it is disabled.
    bool takesSelection = false;
    /// Where the selection enters; the first usable control when this one is not.
    Ref<Selectable> first;

    static void Describe(TypeBuilder<FocusScope>& type);

    /// The enabled controls that are in the same scope as this one, or like it in none.
    static std::vector<Selectable*> PeersOf(const Selectable& control);
    /// Gives keys somewhere to start from: the frontmost scope, or else any control that the pointer could reach.
    static void SelectAnything();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Selectable* Entrance() const;

    Ref<SceneObject> _selectedBefore;
    bool _showedSelectionBefore = false;
    bool _isAboutToTake = false;
};

} // namespace Orvane::Engine
