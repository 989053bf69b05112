/*
 * Adjusts canvas scaling, child alignment and scroll views to the situation at run time. The
 * scaler setup reacts to a new screen size by looking up a match value for the screen's shape and
 * writing it to its scalers. The alignment component offers its choices as operations without
 * arguments, and the last component reacts to loaded scenes.
 */
#include "ui/helpers/LayoutHelpers.h"

#include "engine/graphics/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/widgets/controls/ScrollView.h"

namespace Orvane {

void CanvasScalerSetupByAspectRatio::Setting::Describe(TypeBuilder<Setting>& type) {
    type.Name("AspectRatioSetting");
    type.Field("width", &Setting::width);
    type.Field("height", &Setting::height);
    type.Field("matchWidthOrHeight", &Setting::matchWidthOrHeight);
}

void CanvasScalerSetupByAspectRatio::Describe(TypeBuilder<CanvasScalerSetupByAspectRatio>& type) {
    type.Field("defaultMatchWidthOrHeight", &CanvasScalerSetupByAspectRatio::defaultMatchWidthOrHeight);
    type.Field("settings", &CanvasScalerSetupByAspectRatio::settings);
    type.Field("scalers", &CanvasScalerSetupByAspectRatio::scalers);
}

void CanvasScalerSetupByAspectRatio::Update() {
    // The rest runs only after a change of size, so edits to the settings or scalers take effect
    // at the next one.
    if (_screenSize == Engine::Screen::Size())
        return;
    _screenSize = Engine::Screen::Size();
    const float match = MatchFor(Setting{_screenSize.x, _screenSize.y}.Aspect());
    for (Engine::CanvasScaler* scaler : scalers) {
        // Scalers in other modes are left as they are, and empty places in the list are skipped.
        if (scaler && scaler->mode == Engine::CanvasScaler::Mode::ScaleWithScreenSize) {
            scaler->match = Engine::CanvasScaler::Match::MatchWidthOrHeight;
            scaler->matchWidthOrHeight = match;
        }
    }
}

float CanvasScalerSetupByAspectRatio::MatchFor(float aspect) {
    // Sorts the list itself. Where two settings both fit, the one with the smaller width to height
    // ratio wins, and equal shapes keep their listed order.
    std::ranges::stable_sort(settings, {}, &Setting::Aspect);
    for (const Setting& setting : settings) {
        // The tolerance is relative: a 16:9 screen is about 1.778, which allows 0.044 either way,
        // so a 1366 by 768 setting fits and a 16:10 one (1.6) does not. A setting without a height
        // has the aspect 0 and fits no screen.
        if (std::abs(setting.Aspect() - aspect) < 0.025f * aspect)
            return setting.matchWidthOrHeight;
    }
    return defaultMatchWidthOrHeight;
}

void SetLayoutChildElement::Describe(TypeBuilder<SetLayoutChildElement>& type) {
    using enum Engine::Alignment;
    using Self = SetLayoutChildElement;
    type.Field("layoutGroup", &Self::layoutGroup);
    type.Operation("SetChildElement", &Self::SetChildElement);
    // One operation for each alignment, so that an event which passes no argument can pick one.
    type.Operation("SetChildElementUpperLeft", &Self::SetFixedChildElement<TopLeft>);
    type.Operation("SetChildElementUpperCenter", &Self::SetFixedChildElement<Top>);
    type.Operation("SetChildElementUpperRight", &Self::SetFixedChildElement<TopRight>);
    type.Operation("SetChildElementMiddleLeft", &Self::SetFixedChildElement<Left>);
    type.Operation("SetChildElementMiddleCenter", &Self::SetFixedChildElement<Center>);
    type.Operation("SetChildElementMiddleRight", &Self::SetFixedChildElement<Right>);
    type.Operation("SetChildElementLowerLeft", &Self::SetFixedChildElement<BottomLeft>);
    type.Operation("SetChildElementLowerCenter", &Self::SetFixedChildElement<Bottom>);
    type.Operation("SetChildElementLowerRight", &Self::SetFixedChildElement<BottomRight>);
}

void Demo_FixScrollRects::OnEnable() {
    Engine::Scenes::OnLoaded().Add(this, [] {
        // Searched anew at each load, so the views that came with the scene are included.
        for (Engine::ScrollView* view : World::FindAll<Engine::ScrollView>())
            Engine::UiRect::Of(view->Owner()).InvalidateLayout();
    });
}

void Demo_FixScrollRects::OnDisable() {
    // Matches the key given in OnEnable; a disabled component no longer reacts to loads.
    Engine::Scenes::OnLoaded().RemoveAll(this);
}

} // namespace Orvane
