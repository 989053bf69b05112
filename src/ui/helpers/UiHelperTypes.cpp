#include "ui/helpers/UiHelperTypes.h"

#include "ui/helpers/CameraHelpers.h"
#include "ui/helpers/LayoutHelpers.h"
#include "ui/helpers/LinkHelpers.h"
#include "ui/helpers/LogGUIView.h"
#include "ui/helpers/PageHelpers.h"
#include "ui/helpers/SimpleFade.h"
#include "ui/helpers/SuperCamera.h"
#include "ui/helpers/ToggleHelpers.h"

namespace Orvane {

void RegisterUiHelperTypes() {
    Engine::Types::Register<Billboard, DistanceToCameraBasedScaling, CopyCamera, RTCameraCapturer, SuperCamera>();
    Engine::Types::Register<CanvasScalerSetupByAspectRatio, SetLayoutChildElement, Demo_FixScrollRects>();
    Engine::Types::Register<OpenURL, Hyperlinks, SceneSwitcherButton, LogGUIView, SimpleFade>();
    Engine::Types::Register<ToggleActiveObject, ToggleGraphicColor, ToggleImageSprite>();
    Engine::Types::Register<SimpleNextPreviousTextManager, SimplePageManager, CopyTextToClipboard>();
}

} // namespace Orvane
