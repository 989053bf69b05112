#pragma once

#include "ui/shell/panels/UIBase.h"

#include <any>

namespace Orvane {

class UISelectionManager;

/// An entry of a list, for code that does not know what it shows.
class IUISelectionEntry {
public:
    virtual ~IUISelectionEntry() = default;

    virtual bool IsSelected() const = 0;
    virtual void ForceUpdate() = 0;
    /// A record of another type is ignored.
    virtual void SetData(const std::any& data) = 0;
    virtual std::any GetData() const = 0;
};

/// All of UISelectionEntry that does not depend on its record. A view's Describe names this as its base.
class BaseUISelectionEntry : public UIBase, public IUISelectionEntry {
public:
    /// Active while the entry is selected.
    Ref<SceneObject> objectSelected;
    /// Set by the manager that takes it in.
    Ref<UISelectionManager> selectionManager;
    /// Seconds between two periodic redraws.
    float updateUIRepeatRate = 0.5f;
    /// After each periodic redraw.
    Event<> onUpdateUI;

    static void Describe(TypeBuilder<BaseUISelectionEntry>& type);

    bool IsSelected() const final { return _isSelected; }
    /// Works the record out again and redraws.
    void ForceUpdate() final;

    /// What a click does: asks the manager to select it, or to deselect it if it is selected.
    void OnClickSelect();
    /// These only mark the entry. Managers call them.
    void Select() { SetIsSelected(true); }
    void Deselect() { SetIsSelected(false); }

protected:
    void OnCreate() override;
    void OnEnable() override { UpdateUI(); }
    void OnDisable() override { _updateCountDown = 0; }
    void Update() override;

    void SetIsSelected(bool isSelected);
    /// Redraws. It runs periodically, on enabling (perhaps before there is a record) and after UpdateData.
    virtual void UpdateUI() {}
    /// Works out what the record means, once for each time that it is set.
    virtual void UpdateData() = 0;

private:
    virtual void RaiseUpdateData() = 0;

    float _updateCountDown = 0;
    bool _isSelected = false;
};

/// A panel that shows one record and can be selected in a list.
template <class T>
class UISelectionEntry : public BaseUISelectionEntry {
public:
    using Record = T;

    /// After each forced refresh.
    Event<const T&> onUpdateData;

    const T& Data() const { return _data; }

    /// Refreshes at once, also when the record is the same.
    template <class Value = T>
        requires std::convertible_to<Value, T>
    void SetData(Value&& data) {
        _data = std::forward<Value>(data);
        ForceUpdate();
    }

    void SetData(const std::any& data) final {
        if (const T* record = std::any_cast<T>(&data))
            SetData(*record);
    }
    std::any GetData() const final { return _data; }

private:
    void RaiseUpdateData() final { onUpdateData.Raise(_data); }

    T _data{};
};

} // namespace Orvane
