#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Gives a control lists of neighbours, the first usable of which wins over its own navigation in that direction.
template <class Control>
class WithNeighbourLists : public Control {
public:
    using Selectables = std::vector<Ref<Selectable>>;

    /// Otherwise navigation stops short of a neighbour that is not interactable.
    bool selectDisabledSelectable = false;
    Selectables upSelectables;
    Selectables downSelectables;
    Selectables leftSelectables;
    Selectables rightSelectables;

    static void Describe(TypeBuilder<WithNeighbourLists>& type) {
        type.template Base<Control>();
        type.Field("selectDisabledSelectable", &WithNeighbourLists::selectDisabledSelectable);
        type.Field("upSelectables", &WithNeighbourLists::upSelectables);
        type.Field("downSelectables", &WithNeighbourLists::downSelectables);
        type.Field("leftSelectables", &WithNeighbourLists::leftSelectables);
        type.Field("rightSelectables", &WithNeighbourLists::rightSelectables);
    }

    void AddUpSelectable(Selectable* element, bool prioritize = false) {
        AddSelectable(upSelectables, element, prioritize);
    }
    void AddDownSelectable(Selectable* element, bool prioritize = false) {
        AddSelectable(downSelectables, element, prioritize);
    }
    void AddLeftSelectable(Selectable* element, bool prioritize = false) {
        AddSelectable(leftSelectables, element, prioritize);
    }
    void AddRightSelectable(Selectable* element, bool prioritize = false) {
        AddSelectable(rightSelectables, element, prioritize);
    }

    static void AddSelectable(Selectables& list, Selectable* element, bool prioritize) {
        list.emplace(prioritize ? list.begin() : list.end(), element);
    }

    /// Empties the four lists.
    void Clear() {
        for (Selectables* list : Lists())
            list->clear();
    }

    static Selectable* GetFirstSelectable(const Selectables& list, Selectable* defaultExplicit) {
        for (Selectable* element : list) {
            if (element && element->IsInteractable() && element->Owner().IsActive())
                return element;
        }
        return defaultExplicit;
    }

    Selectable* FindNeighbour(Engine::NavigationDirection direction) override {
        Selectable* neighbour =
            GetFirstSelectable(*Lists()[static_cast<size_t>(direction)], Control::FindNeighbour(direction));
        return neighbour && (neighbour->Interactable() || selectDisabledSelectable) ? neighbour : nullptr;
    }

private:
    /// In the order of the directions.
    std::array<Selectables*, 4> Lists() {
        return {&leftSelectables, &rightSelectables, &upSelectables, &downSelectables};
    }
};

} // namespace Orvane
