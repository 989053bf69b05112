#pragma once

#include "records/PlayerCharacterData.h"
#include "ui/character/sheet/UICharacter.h"

namespace Orvane {

class BaseCharacterModel;

using CharacterModelEvent = Event<BaseCharacterModel*>;

/// What the screens that create and choose a character share: a list of characters of which one is always selected,
/// and the live model of that one.
class BaseUICharacterRoster : public UIBase {
public:
    Ref<UICharacter> uiCharacterPrefab;
    Ref<SceneObject> uiCharacterContainer;
    /// Where the models stand. It must be active.
    Ref<SceneObject> characterModelContainer;
    CharacterModelEvent eventOnBeforeUpdateAnimation;
    CharacterModelEvent eventOnAfterUpdateAnimation;

    static void Describe(TypeBuilder<BaseUICharacterRoster>& type);

    BaseCharacterModel* SelectedModel() const;
    UICharacterSelectionManager& CacheCharacterSelectionManager() { return Chooser<UICharacterSelectionManager>(); }
    /// The list of the characters' entries, made on the screen's object on first use.
    UIList& CacheCharacterList();

protected:
    void OnEnable() override;
    void OnDisable() override { ClearCharacters(); }
    /// Nothing else animates a preview.
    void Update() override;

    /// Lists the characters, each with a model in its equipment, and selects the first. One for which no model can be
    /// made is left out, or listed without being selectable where the screen says so below.
    void ShowCharacters(std::span<const PlayerCharacterDataPtr> characters);
    virtual bool ListsCharactersWithoutModel() const { return false; }
    void ClearCharacters();
    /// Shows this character's model and no other; none for null.
    void SelectModelOf(const ICharacterData* character);
    /// The record that an entry shows.
    PlayerCharacterDataPtr RecordOf(const UICharacter& entry) const;
    virtual void OnSelectEntry(UICharacter* entry) = 0;

    /// An error dialog that only needs Okay, and the warning in the log.
    static void ShowError(std::string_view tag, UITextKeys description, std::string_view warning);

    /// The selection manager of this type on the screen's object, in which one entry is always selected.
    template <class Manager>
    Manager& Chooser() {
        Manager& manager = *Owner().GetOrAddComponent<Manager>();
        manager.selectionMode = UISelectionMode::Toggle;
        return manager;
    }

    /// Refills one of the screen's lists and selects its first entry. False if it has no entries.
    template <class Manager, class View>
    bool FillChooser(Ref<UIList>& list, View* prefab, SceneObject* container, const auto& records, auto setup) {
        if (!list) {
            list = Owner().AddComponent<UIList>();
            list->uiPrefab = prefab ? &prefab->Owner() : nullptr;
            list->uiContainer = container;
        }
        Manager& manager = Chooser<Manager>();
        manager.DeselectAll();
        manager.Clear();
        list->Generate(records, [&](int, const auto& record, SceneObject* entry) {
            if (View* ui = entry ? entry->GetComponent<View>() : nullptr) {
                setup(record, *ui);
                manager.Add(ui);
            }
        });
        return manager.Count() > 0;
    }

private:
    struct Preview {
        PlayerCharacterDataPtr record;
        /// The whole entity, of which the model is a part.
        Ref<SceneObject> object;
        Ref<BaseCharacterModel> model;
    };

    std::vector<Preview> _previews;
    Ref<BaseCharacterModel> _selectedModel;
    Ref<UIList> _characterList;
};

} // namespace Orvane
