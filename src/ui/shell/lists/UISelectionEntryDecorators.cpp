/*
 * Applies the default or the selected look to objects, graphics and pictures. The decorator calls
 * Apply on enabling and when its Update finds that the entry's mark has changed, so each Apply
 * sets the look outright from its argument and does not flip the present one.
 */
#include "ui/shell/lists/UISelectionEntryDecorators.h"

namespace Orvane {

void ActiveObjectLook::Describe(TypeBuilder<ActiveObjectLook>& type) {
    type.Field("defaultObject", &ActiveObjectLook::defaultObject);
    type.Field("selectedObject", &ActiveObjectLook::selectedObject);
}

void ActiveObjectLook::Apply(bool isSelected) const {
    SetActive(defaultObject, !isSelected);
    SetActive(selectedObject, isSelected);
}

void GraphicColorLook::Describe(TypeBuilder<GraphicColorLook>& type) {
    type.Field("graphic", &GraphicColorLook::graphic);
    type.Field("defaultColor", &GraphicColorLook::defaultColor);
    type.Field("selectedColor", &GraphicColorLook::selectedColor);
}

void GraphicColorLook::Apply(bool isSelected) const {
    if (graphic)
        graphic->SetColor(isSelected ? selectedColor : defaultColor);
}

void ImageSpriteLook::Describe(TypeBuilder<ImageSpriteLook>& type) {
    type.Field("image", &ImageSpriteLook::image);
    type.Field("defaultSprite", &ImageSpriteLook::defaultSprite);
    type.Field("selectedSprite", &ImageSpriteLook::selectedSprite);
}

// Only the picture is checked. A sprite that was not set is passed on as null.
void ImageSpriteLook::Apply(bool isSelected) const {
    if (image)
        image->SetSprite(isSelected ? selectedSprite : defaultSprite);
}

} // namespace Orvane
