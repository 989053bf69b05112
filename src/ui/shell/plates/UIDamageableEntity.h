#pragma once

#include "entities/DamageableEntity.h"
#include "ui/shell/hud/UIGageValue.h"
#include "ui/shell/plates/UIBaseGameEntity.h"

namespace Orvane {

/// A name plate with a hit-point gauge, which also shows for a while after its entity is hit.
template <class T>
class UIDamageableEntityOf : public UIBaseGameEntityOf<T> {
public:
    /// With 0 or less it is always drawn.
    float visibleDurationAfterHit = 2;
    UIGageValue uiGageHp;
    bool hideWhileDead = false;

    static void Describe(TypeBuilder<UIDamageableEntityOf>& type) {
        type.template Base<UIBaseGameEntityOf<T>>();
        type.Field("visibleDurationAfterHit", &UIDamageableEntityOf::visibleDurationAfterHit);
        type.Field("uiGageHp", &UIDamageableEntityOf::uiGageHp);
        type.Field("hideWhileDead", &UIDamageableEntityOf::hideWhileDead);
    }

    void OnReceivedDamage() { _receivedDamageTime = Time::UnscaledNow(); }

    void UpdateHp() {
        const T* entity = this->Data();
        uiGageHp.Update(entity ? entity->CurrentHp() : 0, entity ? entity->MaxHp() : 0);
    }

protected:
    void UpdateData() override {
        UIBaseGameEntityOf<T>::UpdateData();
        UpdateHp();
    }

    // The maximum changes without an event, as on a new level or with a buff.
    void UpdateUI() override {
        UIBaseGameEntityOf<T>::UpdateUI();
        if (this->CacheCanvas().IsEnabled())
            UpdateHp();
    }

    void AddEvents(T& entity) override {
        UIBaseGameEntityOf<T>::AddEvents(entity);
        entity.onCurrentHpChange.Add(this, &UIDamageableEntityOf::UpdateHp);
        for (Event<>* event : HitEventsOf(entity))
            event->Add(this, &UIDamageableEntityOf::OnReceivedDamage);
        entity.onReceivedDamage.Add(this, &UIDamageableEntityOf::OnReceivedDamage);
    }

    void RemoveEvents(T& entity) override {
        UIBaseGameEntityOf<T>::RemoveEvents(entity);
        entity.onCurrentHpChange.RemoveAll(this);
        for (Event<>* event : HitEventsOf(entity))
            event->RemoveAll(this);
        entity.onReceivedDamage.RemoveAll(this);
    }

    bool ValidateToUpdateUI() override {
        return UIBaseGameEntityOf<T>::ValidateToUpdateUI() && !(hideWhileDead && this->Data()->IsDead());
    }

    bool ShouldBeDrawn() override {
        return visibleDurationAfterHit <= 0 || Time::UnscaledNow() - _receivedDamageTime < visibleDurationAfterHit ||
               UIBaseGameEntityOf<T>::ShouldBeDrawn();
    }

private:
    /// Only a server receives damage. A client hears of a hit through these.
    static std::array<Event<>*, 3> HitEventsOf(T& entity) {
        return {&entity.onNormalDamageHit, &entity.onCriticalDamageHit, &entity.onBlockedDamageHit};
    }

    double _receivedDamageTime = -Math::INFINITE;
};

/// The name plate of anything that can be damaged.
class UIDamageableEntity : public UIDamageableEntityOf<DamageableEntity> {};

} // namespace Orvane
