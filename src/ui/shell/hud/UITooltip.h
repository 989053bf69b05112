#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Shows an object while the pointer is over its element, to name what an icon stands for.
class UITooltip : public Component, public Engine::IHoverListener {
public:
    Ref<SceneObject> tip;

    static void Describe(TypeBuilder<UITooltip>& type) { type.Field("tip", &UITooltip::tip); }

    void OnPointerEnter(const PointerEvent& event) override { SetActive(tip, true); }
    void OnPointerExit(const PointerEvent& event) override { SetActive(tip, false); }

protected:
    void OnEnable() override { SetActive(tip, false); }
};

} // namespace Orvane
