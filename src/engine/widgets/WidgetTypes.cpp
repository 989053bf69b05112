/*
 * Registers the toolkit's component classes in four groups: canvas and events, layout, graphics,
 * and controls. Order within a call follows no dependency that is visible here. TextCursor and
 * DropdownItem are not in the lists; InputField and Dropdown add those from code, on the label and
 * on the rows of an open list.
 */
#include "engine/widgets/WidgetTypes.h"

#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/Dropdown.h"
#include "engine/widgets/controls/FocusScope.h"
#include "engine/widgets/controls/InputField.h"
#include "engine/widgets/controls/ScrollView.h"
#include "engine/widgets/controls/Slider.h"
#include "engine/widgets/controls/Toggle.h"
#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/drawing/CanvasScaler.h"
#include "engine/widgets/events/InputModule.h"
#include "engine/widgets/graphics/Box.h"
#include "engine/widgets/graphics/ClipArea.h"
#include "engine/widgets/graphics/OpacityGroup.h"
#include "engine/widgets/layout/Grid.h"
#include "engine/widgets/layout/LineLayout.h"

namespace Orvane::Engine {

void RegisterWidgetTypes() {
    Types::Register<Canvas, CanvasScaler, EventSystem, InputModule>();
    Types::Register<UiRect, Row, Column, Grid>();
    Types::Register<Label, Picture, Box, ClipArea, OpacityGroup>();
    Types::Register<Selectable, FocusScope, Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollView, Dropdown,
                    InputField>();
}

} // namespace Orvane::Engine
