/*
 * Keeps one preview model for each listed character and animates only the selected one.
 * ShowCharacters clears the old previews, builds the new ones inactive and adds their entries to
 * the selection manager, whose select event reaches OnSelectEntry. A derived screen answers that
 * event with SelectModelOf, directly or through its own methods. Record, scene object and model
 * stay together in _previews, and both lookups match a record by its address. The event must be
 * bound before characters are shown, because the first entry can be selected while the list is
 * still being filled.
 */
#include "ui/character/roster/BaseUICharacterRoster.h"

#include "core/localization/LanguageManager.h"
#include "models/BaseCharacterModel.h"
#include "ui/character/InstantiateModel.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

namespace Orvane {

void BaseUICharacterRoster::Describe(TypeBuilder<BaseUICharacterRoster>& type) {
    type.Base<UIBase>();
    type.Field("uiCharacterPrefab", &BaseUICharacterRoster::uiCharacterPrefab);
    type.Field("uiCharacterContainer", &BaseUICharacterRoster::uiCharacterContainer);
    type.Field("characterModelContainer", &BaseUICharacterRoster::characterModelContainer);
    type.Field("eventOnBeforeUpdateAnimation", &BaseUICharacterRoster::eventOnBeforeUpdateAnimation);
    type.Field("eventOnAfterUpdateAnimation", &BaseUICharacterRoster::eventOnAfterUpdateAnimation);
}

BaseCharacterModel* BaseUICharacterRoster::SelectedModel() const {
    return _selectedModel.Get();
}

void BaseUICharacterRoster::OnEnable() {
    UICharacterSelectionManager& manager = CacheCharacterSelectionManager();
    // OnDisable leaves this binding in place, so removing it first keeps a second enable from
    // binding the handler twice.
    manager.eventOnSelect.Remove(this, &BaseUICharacterRoster::OnSelectEntry);
    manager.eventOnSelect.Add(this, &BaseUICharacterRoster::OnSelectEntry);
}

void BaseUICharacterRoster::Update() {
    BaseCharacterModel* model = _selectedModel.Get();
    if (!model)
        return;
    eventOnBeforeUpdateAnimation.Raise(model);
    model->UpdateAnimation(Time::DeltaTime());
    eventOnAfterUpdateAnimation.Raise(model);
}

UIList& BaseUICharacterRoster::CacheCharacterList() {
    if (!_characterList) {
        _characterList = Owner().AddComponent<UIList>();
        // Prefab and container are handed over once, when the list is made. A later change to
        // either field does not reach it.
        _characterList->uiPrefab = uiCharacterPrefab ? &uiCharacterPrefab->Owner() : nullptr;
        _characterList->uiContainer = uiCharacterContainer;
    }
    return *_characterList;
}

void BaseUICharacterRoster::ShowCharacters(std::span<const PlayerCharacterDataPtr> characters) {
    ClearCharacters();
    UICharacterSelectionManager& manager = CacheCharacterSelectionManager();
    CacheCharacterList().Generate(characters, [&](int, const PlayerCharacterDataPtr& record, SceneObject* entry) {
        UICharacter* ui = entry ? entry->GetComponent<UICharacter>() : nullptr;
        if (ui) {
            ui->SetNotForOwningCharacter(true);
            ui->SetData(Ref<ICharacterData>(record.get()));
        }
        BaseCharacterModel* model = record ? InstantiateModel(*record, characterModelContainer) : nullptr;
        if (!model) {
            // Nothing could be shown of it, nor played. An entry used before keeps no way into the manager.
            if (ui)
                ui->selectionManager = nullptr;
            SetActive(entry, ListsCharactersWithoutModel());
            return;
        }
        model->SetEquipItems(record->EquipItems(), record->SelectableWeaponSets(), record->EquipWeaponSet(), false);
        SceneObject* object = &model->Owner();
        // The model may sit deep inside its entity, so this climbs to the ancestor directly under
        // the container. For container > entity > body > model it stops at the entity, and hiding
        // or destroying that takes everything with it.
        while (object->Parent() && object->Parent() != characterModelContainer.Get())
            object = object->Parent();
        object->SetActive(false);
        // The preview has to be hidden and stored before its entry is added below. Adding can
        // select the entry at once, and the handler then looks for the record in _previews and
        // activates its object.
        _previews.push_back({record, object, model});
        // With one always selected, the first that is added is selected at once.
        if (ui)
            manager.Add(ui);
    });
}

void BaseUICharacterRoster::ClearCharacters() {
    _selectedModel = nullptr;
    for (const Preview& preview : _previews) {
        if (preview.object)
            Destroy(preview.object.Get());
    }
    _previews.clear();
    UICharacterSelectionManager& manager = CacheCharacterSelectionManager();
    manager.DeselectAll();
    manager.Clear();
    if (_characterList)
        _characterList->HideAll();
}

void BaseUICharacterRoster::SelectModelOf(const ICharacterData* character) {
    _selectedModel = nullptr;
    for (const Preview& preview : _previews) {
        // This compares addresses, not contents. A copy of a listed record matches nothing, so all
        // previews end up hidden and no model is selected.
        const bool isShown = character && preview.record.get() == character && preview.object;
        if (preview.object)
            preview.object->SetActive(isShown);
        if (isShown)
            _selectedModel = preview.model;
    }
}

PlayerCharacterDataPtr BaseUICharacterRoster::RecordOf(const UICharacter& entry) const {
    for (const Preview& preview : _previews) {
        // ShowCharacters gave the entry this same record pointer, so the address identifies it.
        // The shared pointer is returned so that a caller can keep the record beyond the next
        // clearing.
        if (preview.record.get() == entry.Data().Get())
            return preview.record;
    }
    return nullptr;
}

void BaseUICharacterRoster::ShowError(std::string_view tag, UITextKeys description, std::string_view warning) {
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton())
        dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR),
                                   LanguageManager::GetText(description));
    // The warning is logged even when there is no dialog scene to show the message.
    Log::Warning(tag, "{}", warning);
}

} // namespace Orvane
