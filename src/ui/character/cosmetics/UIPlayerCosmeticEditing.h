#pragma once

#include "network/requests/CharacterMessages.h"
#include "network/requests/RequestRows.h"
#include "ui/character/cosmetics/UIPlayerCosmetics.h"
#include "ui/shell/lists/UIListPanel.h"

namespace Orvane {

/// Lists every cosmetic of one kind, with those first that the server lets the player use.
template <class TView, class TManager>
class UIPlayerCosmeticEditingOf : public UIListPanel<TView, TManager> {
public:
    using Cosmetic = std::remove_pointer_t<typename TView::Record>;

    /// Keeps the selection.
    void UpdateData() { UpdateData(SelectedCosmetic() ? SelectedCosmetic()->DataId() : 0); }

    /// 0 selects the first that is available.
    virtual void UpdateData(int32_t selectedDataId) {
        TManager& manager = this->CacheSelectionManager();
        manager.DeselectSelectedUI();
        this->Rebuild(
            _list,
            [&](int, Cosmetic* cosmetic, TView& ui) {
                ui.SetData(cosmetic);
                ui.SetIsLocked(!IsAvailable(cosmetic));
            },
            std::identity());
        const auto chosen = std::ranges::find_if(_list, [&](const Cosmetic* cosmetic) {
            return selectedDataId == 0 ? IsAvailable(cosmetic) : cosmetic->DataId() == selectedDataId;
        });
        if (chosen != _list.end())
            manager.Select(static_cast<int>(chosen - _list.begin()));
    }

protected:
    Cosmetic* SelectedCosmetic() { return this->SelectedUI() ? this->SelectedUI()->Data() : nullptr; }
    const std::vector<int32_t>& AvailableIds() const { return _availableIds; }

    void ShowAvailable(std::vector<int32_t> availableIds, int32_t currentDataId) {
        _availableIds = std::move(availableIds);
        _list.clear();
        for (const auto& [dataId, cosmetic] : TView::Registered())
            _list.push_back(cosmetic);
        std::ranges::stable_partition(_list, [&](const Cosmetic* cosmetic) { return IsAvailable(cosmetic); });
        UpdateData(currentDataId);
    }

    void PreviewOn(std::span<const Ref<TView>> previews) {
        for (TView* preview : previews) {
            if (preview)
                preview->SetData(SelectedCosmetic());
        }
    }

private:
    bool IsAvailable(const Cosmetic* cosmetic) const { return Contains(_availableIds, cosmetic->DataId()); }

    std::vector<int32_t> _availableIds;
    std::vector<Cosmetic*> _list;
};

// clang-format off
/// The members of a panel, which differ only in the kind's name. For Frame: `selectedFrames` preview the selection,
/// and UpdateSelectedFrame saves it, as selecting does with `updateSelectedFrameOnSelect`.
#define ORVANE_COSMETIC_EDITING_MEMBERS(Kind) \
public: \
    std::vector<Ref<UIPlayer##Kind>> selected##Kind##s; \
    bool updateSelected##Kind##OnSelect = false; \
\
    static void Describe(TypeBuilder<UIPlayer##Kind##Editing>& type); \
\
    const std::vector<int32_t>& Available##Kind##Ids() const { return AvailableIds(); } \
    virtual void LoadAvailable##Kind##s(); \
    virtual void UpdateSelected##Kind##s() { PreviewOn(selected##Kind##s); } \
    virtual void UpdateSelected##Kind(); \
\
protected: \
    void OnEnable() override; \
    void OnSelect(UIPlayer##Kind* ui) override; \
    virtual void ResponseAvailable##Kind##s(const ResponseContext& requestHandler, AckResponseCode responseCode, \
                                            const ResponseAvailable##Kind##sMessage& response); \
    virtual void ResponseSelected##Kind(const ResponseContext& requestHandler, AckResponseCode responseCode, \
                                        const ResponseSet##Kind##Message& response);
// clang-format on

/// Lets the player choose the frame around the portrait.
class UIPlayerFrameEditing : public UIPlayerCosmeticEditingOf<UIPlayerFrame, UIPlayerFrameSelectionManager> {
    ORVANE_COSMETIC_EDITING_MEMBERS(Frame)
};

/// Lets the player choose a portrait.
class UIPlayerIconEditing : public UIPlayerCosmeticEditingOf<UIPlayerIcon, UIPlayerIconSelectionManager> {
    ORVANE_COSMETIC_EDITING_MEMBERS(Icon)
};

/// Lets the player choose a title.
class UIPlayerTitleEditing : public UIPlayerCosmeticEditingOf<UIPlayerTitle, UIPlayerTitleSelectionManager> {
    ORVANE_COSMETIC_EDITING_MEMBERS(Title)
};

#undef ORVANE_COSMETIC_EDITING_MEMBERS

} // namespace Orvane
