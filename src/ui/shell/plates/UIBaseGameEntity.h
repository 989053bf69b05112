#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "core/presentation/INamePlate.h"
#include "engine/widgets/drawing/Canvas.h"
#include "entities/BaseGameEntity.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// When a name plate is drawn. The playing character's own always is.
enum class PlateVisibility : int32_t { VisibleWhenSelected, VisibleWhenNearby, AlwaysVisible };

/// What a name plate needs to know of the local player.
namespace PlateRules {

bool HasViewer();
bool IsDrawn(const BaseGameEntity& entity, PlateVisibility visibility, float visibleDistance);

} // namespace PlateRules

/// The name plate of an entity, over its head or as a target view of the HUD. It hides by switching its canvas off,
/// so it goes on deciding at each refresh.
template <class T>
class UIBaseGameEntityOf : public UISelectionEntry<Ref<T>>, public INamePlate {
public:
    using Visibility = PlateVisibility;

    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextTitle;
    Visibility visibility = Visibility::VisibleWhenSelected;
    /// From the playing character.
    float visibleDistance = 30;

    static void Describe(TypeBuilder<UIBaseGameEntityOf>& type) {
        type.template Base<BaseUISelectionEntry>();
        type.Field("formatKeyTitle", &UIBaseGameEntityOf::formatKeyTitle);
        type.Field("uiTextTitle", &UIBaseGameEntityOf::uiTextTitle);
        type.Field("visibility", &UIBaseGameEntityOf::visibility);
        type.Field("visibleDistance", &UIBaseGameEntityOf::visibleDistance);
    }

    Engine::Canvas& CacheCanvas() { return *this->template GetOrAddComponent<Engine::Canvas>(); }
    void ShowEntity(BaseGameEntity& entity) override { this->SetData(Cast<T>(&entity)); }

protected:
    void OnCreate() override {
        UISelectionEntry<Ref<T>>::OnCreate();
        CacheCanvas().SetEnabled(false);
    }

    void UpdateData() override {
        if (T* previous = std::exchange(_previousEntity, this->Data()))
            RemoveEvents(*previous);
        if (T* entity = this->Data())
            AddEvents(*entity);
        UpdateTitle();
    }

    void UpdateUI() override { CacheCanvas().SetEnabled(ValidateToUpdateUI() && ShouldBeDrawn()); }

    // A plate that is destroyed leaves its entity's events by itself.
    virtual void AddEvents(T& entity) { entity.OnSyncTitleChange().Add(this, &UIBaseGameEntityOf::UpdateTitle); }
    virtual void RemoveEvents(T& entity) { entity.OnSyncTitleChange().RemoveAll(this); }
    virtual bool ValidateToUpdateUI() { return this->Data() && PlateRules::HasViewer(); }
    /// Asked only of a plate that is valid.
    virtual bool ShouldBeDrawn() { return PlateRules::IsDrawn(*this->Data(), visibility, visibleDistance); }

    virtual void UpdateTitle() {
        const std::string title = this->Data() ? this->Data()->Title() : "";
        ShowText(uiTextTitle, !title.empty(), formatKeyTitle.Format(Engine::EscapeMarkup(title)));
    }

private:
    Ref<T> _previousEntity;
};

/// The name plate of any entity.
class UIBaseGameEntity : public UIBaseGameEntityOf<BaseGameEntity> {};

} // namespace Orvane
