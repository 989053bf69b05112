#pragma once

#include "engine/widgets/layout/Widget.h"

namespace Orvane::Engine {

/// Fades its object's whole tree, and can take it out of play.
class OpacityGroup : public Widget {
public:
    static void Describe(TypeBuilder<OpacityGroup>& type);

    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity);
    /// While off, every control in the tree is disabled.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// While off, the pointer passes through the tree.
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocksPointer);

private:
    float _opacity = 1;
    bool _interactable = true;
    bool _blocksPointer = true;
};

} // namespace Orvane::Engine
