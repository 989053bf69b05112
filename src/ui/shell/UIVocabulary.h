#pragma once

#include "core/Vocabulary.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/Toggle.h"
#include "engine/widgets/graphics/Label.h"
#include "engine/widgets/graphics/Picture.h"

namespace Orvane {

// The toolkit's everyday words, which screens use without a prefix.
using Engine::Button, Engine::Graphic, Engine::Label, Engine::Picture, Engine::Selectable, Engine::Toggle;
using Engine::PointerEvent, Engine::Sprite, Engine::UiRect;

/// Most of a screen's objects are optional. This skips one that is not set.
inline void SetActive(SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

inline void SetActive(std::span<const Ref<SceneObject>> objects, bool active) {
    for (SceneObject* object : objects)
        SetActive(object, active);
}

inline void SetFillAmount(Picture* gauge, float amount) {
    if (gauge)
        gauge->SetFillAmount(amount);
}

} // namespace Orvane
