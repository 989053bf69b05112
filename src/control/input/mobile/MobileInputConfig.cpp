/*
 * Loads, edits and saves the position, scale and opacity of one on-screen control. Enabling it
 * applies the saved values, or the defaults where none are saved, and raises the load events that
 * other components listen to. Drags and the clamping setters change the live object, and the save
 * methods copy its current state to the preferences. Resetting and saving do nothing outside edit
 * mode, while loading works in either.
 */
#include "control/input/mobile/MobileInputConfig.h"

#include "control/input/mobile/MobileInputConfigManager.h"
#include "engine/base/Preferences.h"
#include "engine/widgets/graphics/OpacityGroup.h"
#include "engine/widgets/layout/UiRect.h"

namespace Orvane {
namespace {

void StoreLayoutValue(const std::string& key, float value) {
    Engine::Preferences::SetFloat(key, value);
    Engine::Preferences::Save();
}

} // namespace

void MobileInputConfig::Describe(TypeBuilder<MobileInputConfig>& type) {
    type.Field("saveKey", &MobileInputConfig::saveKey);
    type.Shorthand("saveKey");
    type.Field("defaultPosition", &MobileInputConfig::defaultPosition);
    type.Field("defaultScale", &MobileInputConfig::defaultScale);
    type.Field("minScale", &MobileInputConfig::minScale);
    type.Field("maxScale", &MobileInputConfig::maxScale);
    type.Field("defaultAlpha", &MobileInputConfig::defaultAlpha);
    type.Field("minAlpha", &MobileInputConfig::minAlpha);
    type.Field("maxAlpha", &MobileInputConfig::maxAlpha);
    type.Field("isEditMode", &MobileInputConfig::isEditMode);
    type.Field("autoSave", &MobileInputConfig::autoSave);
}

void MobileInputConfig::OnEnable() {
    // Must come before LoadPosition moves the control, or the saved place would be taken for the
    // default. Later enables keep the value captured first.
    if (!defaultPosition)
        defaultPosition = CurrentPosition();
    LoadPosition();
    LoadScale();
    LoadAlpha();
}

Vector2 MobileInputConfig::SavedPosition() const {
    // Before the first enable there may be no default yet, hence the second fallback. Each axis
    // falls back separately.
    const Vector2 fallback = defaultPosition.value_or(Vector2());
    return {Engine::Preferences::GetFloat(SaveKeyX(), fallback.x),
            Engine::Preferences::GetFloat(SaveKeyY(), fallback.y)};
}

float MobileInputConfig::SavedScale() const {
    return Engine::Preferences::GetFloat(SaveKeyScale(), defaultScale);
}

float MobileInputConfig::SavedAlpha() const {
    return Engine::Preferences::GetFloat(SaveKeyAlpha(), defaultAlpha);
}

Vector2 MobileInputConfig::CurrentPosition() const {
    return Engine::UiRect::Of(Owner()).AnchoredPosition();
}

// Even this read adds an opacity group to the owner if it has none.
float MobileInputConfig::CurrentAlpha() const {
    return Owner().GetOrAddComponent<Engine::OpacityGroup>()->Opacity();
}

void MobileInputConfig::SetCurrentAlpha(float alpha) {
    GetOrAddComponent<Engine::OpacityGroup>()->SetOpacity(alpha);
}

void MobileInputConfig::LoadPosition() {
    Engine::UiRect::Of(Owner()).SetAnchoredPosition(SavedPosition());
    onLoadPosition.Raise({CurrentPosition(), 0});
}

void MobileInputConfig::LoadScale() {
    SetCurrentAlpha(SavedAlpha());
    SetCurrentScale(SavedScale());
    onLoadScale.Raise(CurrentScale());
}

void MobileInputConfig::LoadAlpha() {
    SetCurrentAlpha(SavedAlpha());
    onLoadAlpha.Raise(CurrentAlpha());
}

void MobileInputConfig::ResetPosition() {
    // A default that was neither set nor captured leaves the control where it is.
    if (isEditMode && defaultPosition)
        Engine::UiRect::Of(Owner()).SetAnchoredPosition(*defaultPosition);
}

void MobileInputConfig::ResetScale() {
    if (isEditMode)
        SetCurrentScale(defaultScale);
}

void MobileInputConfig::ResetAlpha() {
    if (isEditMode)
        SetCurrentAlpha(defaultAlpha);
}

void MobileInputConfig::SavePosition() {
    if (!isEditMode)
        return;
    // This is the anchored position, the same measure that LoadPosition applies.
    const Vector2 position = CurrentPosition();
    StoreLayoutValue(SaveKeyX(), position.x);
    StoreLayoutValue(SaveKeyY(), position.y);
    onSavePosition.Raise({position, 0});
}

void MobileInputConfig::SaveScale() {
    if (!isEditMode)
        return;
    // One number is enough, since the scale is set equally on all axes and CurrentScale reads its
    // x.
    StoreLayoutValue(SaveKeyScale(), CurrentScale());
    onSaveScale.Raise(CurrentScale());
}

void MobileInputConfig::SaveAlpha() {
    if (!isEditMode)
        return;
    StoreLayoutValue(SaveKeyAlpha(), CurrentAlpha());
    onSaveAlpha.Raise(CurrentAlpha());
}

void MobileInputConfig::OnPointerDown(const Engine::PointerEvent&) {
    // Selecting the control binds the manager's sliders to it. Without an enabled manager, the
    // touch selects nothing.
    if (isEditMode && MobileInputConfigManager::Instance())
        MobileInputConfigManager::Instance()->SelectMobileInput(this);
}

void MobileInputConfig::OnDrag(const Engine::PointerEvent& event) {
    // The last position advances outside edit mode too, so switching the mode on during a drag
    // causes no jump. A move from (100, 50) to (110, 45) gives a travel of (10, -5).
    const Vector2 travel = event.position - std::exchange(_lastMousePosition, event.position);
    if (isEditMode)
        Owner().SetPosition(Owner().Position() + Vector3(travel, 0));
}

void MobileInputConfig::OnEndDrag(const Engine::PointerEvent&) {
    // SavePosition checks edit mode itself, so no test is needed here.
    if (autoSave)
        SavePosition();
}

} // namespace Orvane
