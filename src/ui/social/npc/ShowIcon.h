#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Shows the sprite at its own aspect, or hides the image when there is none. Skips an image that is not set.
inline void ShowIcon(Picture* image, Sprite* sprite) {
    if (!image)
        return;
    image->Owner().SetActive(sprite != nullptr);
    image->SetSprite(sprite);
    image->SetKeepAspect(true);
}

} // namespace Orvane
