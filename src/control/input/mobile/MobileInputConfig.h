#pragma once

#include "core/Vocabulary.h"
#include "engine/widgets/events/Listeners.h"

namespace Orvane {

/// Where the player has put one on-screen control, how large and how opaque, kept in the preferences.
class MobileInputConfig : public Component, public Engine::IPressListener, public Engine::IDragListener {
public:
    static constexpr std::string_view KEY_X = "_X";
    static constexpr std::string_view KEY_Y = "_Y";
    static constexpr std::string_view KEY_SCALE = "_SCALE";
    static constexpr std::string_view KEY_ALPHA = "_ALPHA";

    /// Each control needs one of its own.
    std::string saveKey = "_ANY_KEY_NAME_";
    /// The anchored position; when left out, that of the control's rectangle.
    std::optional<Vector2> defaultPosition;
    float defaultScale = 1;
    float minScale = 0.1f;
    float maxScale = 2;
    float defaultAlpha = 1;
    float minAlpha = 0.1f;
    float maxAlpha = 1;
    /// Only in edit mode can the control be dragged, reset and saved.
    bool isEditMode = false;
    /// Saves the position after every drag.
    bool autoSave = false;

    Event<Vector3> onLoadPosition;
    Event<Vector3> onSavePosition;
    Event<float> onLoadScale;
    Event<float> onSaveScale;
    Event<float> onLoadAlpha;
    Event<float> onSaveAlpha;

    static void Describe(TypeBuilder<MobileInputConfig>& type);

    std::string SaveKeyX() const { return saveKey + std::string(KEY_X); }
    std::string SaveKeyY() const { return saveKey + std::string(KEY_Y); }
    std::string SaveKeyScale() const { return saveKey + std::string(KEY_SCALE); }
    std::string SaveKeyAlpha() const { return saveKey + std::string(KEY_ALPHA); }

    Vector2 SavedPosition() const;
    float SavedScale() const;
    float SavedAlpha() const;
    Vector2 CurrentPosition() const;
    float CurrentScale() const { return Owner().LocalScale().x; }
    float CurrentAlpha() const;

    void LoadPosition();
    void LoadScale();
    void LoadAlpha();
    void ResetPosition();
    void ResetScale();
    void ResetAlpha();
    void SavePosition();
    void SaveScale();
    void SaveAlpha();
    // These keep within the range.
    void SetScale(float amount) { SetCurrentScale(Math::Clamp(amount, minScale, maxScale)); }
    void SetAlpha(float amount) { SetCurrentAlpha(Math::Clamp(amount, minAlpha, maxAlpha)); }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnBeginDrag(const Engine::PointerEvent& event) override { _lastMousePosition = event.position; }
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    void SetCurrentScale(float scale) { Owner().SetLocalScale(Vector3(scale)); }
    void SetCurrentAlpha(float alpha);

    Vector2 _lastMousePosition;
};

} // namespace Orvane
