#include "ui/helpers/ToggleHelpers.h"

#include "engine/graphics/Sprite.h"

namespace Orvane {

void ToggleActiveObject::Setting::Describe(TypeBuilder<Setting>& type) {
    type.Name("ToggleActiveObjectSetting");
    type.Field("defaultObject", &Setting::defaultObject);
    type.Field("selectedObject", &Setting::selectedObject);
}

void ToggleActiveObject::Describe(TypeBuilder<ToggleActiveObject>& type) {
    type.Field("settings", &ToggleActiveObject::settings);
}

void ToggleActiveObject::Apply(bool isOn) {
    for (const Setting& setting : settings) {
        if (setting.defaultObject)
            setting.defaultObject->SetActive(!isOn);
        if (setting.selectedObject)
            setting.selectedObject->SetActive(isOn);
    }
}

void ToggleGraphicColor::Setting::Describe(TypeBuilder<Setting>& type) {
    type.Name("ToggleGraphicColorSetting");
    type.Field("graphic", &Setting::graphic);
    type.Field("defaultColor", &Setting::defaultColor);
    type.Field("selectedColor", &Setting::selectedColor);
}

void ToggleGraphicColor::Describe(TypeBuilder<ToggleGraphicColor>& type) {
    type.Field("settings", &ToggleGraphicColor::settings);
}

void ToggleGraphicColor::Apply(bool isOn) {
    for (const Setting& setting : settings) {
        if (setting.graphic)
            setting.graphic->SetColor(isOn ? setting.selectedColor : setting.defaultColor);
    }
}

void ToggleImageSprite::Setting::Describe(TypeBuilder<Setting>& type) {
    type.Name("ToggleImageSpriteSetting");
    type.Field("image", &Setting::image);
    type.Field("defaultSprite", &Setting::defaultSprite);
    type.Field("selectedSprite", &Setting::selectedSprite);
}

void ToggleImageSprite::Describe(TypeBuilder<ToggleImageSprite>& type) {
    type.Field("settings", &ToggleImageSprite::settings);
}

void ToggleImageSprite::Apply(bool isOn) {
    for (const Setting& setting : settings) {
        if (setting.image)
            setting.image->SetSprite(isOn ? setting.selectedSprite : setting.defaultSprite);
    }
}

} // namespace Orvane
