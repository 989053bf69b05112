#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Turns a copy of a layout into a mere picture of it, by removing its panels and its touch controls.
class DeleteUIComponentsFromChildren : public Component {
public:
    static void Describe(TypeBuilder<DeleteUIComponentsFromChildren>& type);

    void DeleteUIComponents();
};

} // namespace Orvane
