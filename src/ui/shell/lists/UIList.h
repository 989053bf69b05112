#pragma once

#include "core/Vocabulary.h"

#include <any>

namespace Orvane {

/// Shows records as entry objects under a container. Record i is always shown by the same object: the pool only grows.
class UIList : public Component {
public:
    Ref<SceneObject> uiPrefab;
    Ref<SceneObject> uiContainer;
    /// Otherwise the children that the container was designed with are hidden.
    bool doNotRemoveContainerChildren = false;
    /// For every entry, before Generate's own callback.
    Event<int, const std::any&, SceneObject*> onGenerateEntry;

    static void Describe(TypeBuilder<UIList>& type);

    /// The records of the last Generate; empty if they were of another type.
    template <class T>
    std::span<const T> List() const {
        const auto* records = std::any_cast<std::shared_ptr<const std::vector<T>>>(&_list);
        return records ? std::span<const T>(**records) : std::span<const T>();
    }
    int ListCount() const { return _listCount; }
    /// How many children the container was designed with, once they have been counted.
    std::optional<int> ChildPrefabsCount() const { return _childPrefabsCount; }

    /// Calls `setup(index, record, entry)` for each record. The entry is null without a template or a container.
    template <std::ranges::range Records>
    void Generate(const Records& records, auto setup) {
        // A copy, since setting an entry up may well change the list that the records came from.
        using Record = std::ranges::range_value_t<Records>;
        const auto list =
            std::make_shared<const std::vector<Record>>(std::ranges::begin(records), std::ranges::end(records));
        RemoveContainerChildren();
        _list = list;
        for (int index = 0; index < Count(*list); ++index) {
            SceneObject* entry = ShowEntry(index);
            if (onGenerateEntry.HasListeners())
                onGenerateEntry.Raise(index, (*list)[index], entry);
            setup(index, (*list)[index], entry);
        }
        _listCount = Count(*list);
        HideFrom(_listCount);
    }

    void Generate(const std::ranges::range auto& records) {
        Generate(records, [](auto&&...) {});
    }

    void HideAll();
    /// Hides the children that the container was designed with. Nothing is destroyed.
    void RemoveContainerChildren();

private:
    SceneObject* ShowEntry(int index);
    void HideFrom(int index);

    std::any _list;
    int _listCount = 0;
    std::optional<int> _childPrefabsCount;
    std::vector<Ref<SceneObject>> _uis;
};

} // namespace Orvane
