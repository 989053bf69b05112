#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Keeps the camera on its object to one shape of picture, with bars where the screen is of another.
class ResponsiveCamera : public Component {
public:
    float targetWidth = 16;
    float targetHeight = 9;

    static void Describe(TypeBuilder<ResponsiveCamera>& type);

protected:
    void LateUpdate() override;
};

} // namespace Orvane
