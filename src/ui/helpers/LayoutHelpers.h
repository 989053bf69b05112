#pragma once

#include "core/Vocabulary.h"
#include "engine/widgets/drawing/CanvasScaler.h"
#include "engine/widgets/layout/Layout.h"

// Small components that adjust how screens are laid out.
namespace Orvane {

/// Chooses whether canvases follow the screen's width or its height, by the shape of the screen.
class CanvasScalerSetupByAspectRatio : public Component {
public:
    /// Applies to screens within 2.5% of this shape.
    struct Setting {
        int32_t width = 0;
        int32_t height = 0;
        float matchWidthOrHeight = 0;

        static void Describe(TypeBuilder<Setting>& type);

        float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0; }
    };

    float defaultMatchWidthOrHeight = 1;
    std::vector<Setting> settings;
    std::vector<Ref<Engine::CanvasScaler>> scalers;

    static void Describe(TypeBuilder<CanvasScalerSetupByAspectRatio>& type);

protected:
    void Update() override;

private:
    float MatchFor(float aspect);

    Engine::Vector2Int _screenSize;
};

/// Lets buttons choose where a layout puts its children.
class SetLayoutChildElement : public Component {
public:
    Ref<Engine::Layout> layoutGroup;

    static void Describe(TypeBuilder<SetLayoutChildElement>& type);

    void SetChildElement(Engine::Alignment alignment) { layoutGroup->SetChildAlignment(alignment); }

private:
    template <Engine::Alignment ALIGNMENT>
    void SetFixedChildElement() {
        SetChildElement(ALIGNMENT);
    }
};

/// Lays every scroll view out again whenever a scene has loaded.
class Demo_FixScrollRects : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane
