/*
 * Holds the gate that a client's action must pass on the server, and the helpers that show an
 * action on the character's models. The gate has two halves: MakeWayForClientAction tests whether
 * an action may start and clears the old one, and NoteAcceptedAction restarts the manager's
 * interval once the caller has accepted it. A character without a manager is limited by its busy
 * time alone.
 */
#include "combat/actions/BaseCharacterActionComponent.h"

#include "combat/actions/CharacterActionComponentManager.h"
#include "combat/actions/TriggerLedger.h"
#include "core/audio/AudioManager.h"
#include "gamedata/equipment/AudioClipWithVolumeSettings.h"
#include "models/BaseCharacterModel.h"

namespace Orvane {

namespace {

bool IsShown(const BaseCharacterModel* model) {
    return model && model->Owner().IsActiveSelf();
}

} // namespace

void BaseCharacterActionComponent::EntityStart() {
    _manager = GetComponent<CharacterActionComponentManager>();
}

bool BaseCharacterActionComponent::MakeWayForClientAction() {
    if (Entity()->IsDead() || (_manager && !_manager->IsAcceptNewAction()))
        return false;
    if (CharacterBusyUntil() > Time::UnscaledNow() + TriggerLedger::SLACK)
        return false;
    // Reached only once both tests have passed, so a report refused here leaves the current
    // action's state alone. It goes through the character's action components, not just this one,
    // because a reload may have to give way to an attack.
    for (BaseCharacterActionComponent* action : GetComponents<BaseCharacterActionComponent>())
        action->ClearActionStates();
    return true;
}

void BaseCharacterActionComponent::NoteAcceptedAction() {
    if (_manager)
        _manager->ActionAccepted();
}

// Takes the latest BusyUntil among the character's action components, inactive ones included. A
// component that has no timed action reports 0 and so never holds the others up. The visitor
// returns false even after a match, because the maximum is known only when the last component has
// been seen.
double BaseCharacterActionComponent::CharacterBusyUntil() const {
    // Asked for every action that a character starts, so the components are visited without a list of them.
    const auto keepLatest = [](Engine::Object* component, void* result) {
        if (const auto* action = Engine::Cast<BaseCharacterActionComponent>(component)) {
            double& busyUntil = *static_cast<double*>(result);
            busyUntil = std::max(busyUntil, action->BusyUntil());
        }
        return false;
    };
    double busyUntil = 0;
    Engine::Detail::Search(Owner(), Engine::Detail::SearchScope::Self, Engine::Inactive::Include, keepLatest,
                           &busyUntil);
    return busyUntil;
}

void BaseCharacterActionComponent::ForEachPlayingModel(const ModelAction& action) const {
    if (IsShown(Entity()->CharacterModel()))
        action(*Entity()->CharacterModel());
    if (auto* vehicleModel = Cast<BaseCharacterModel>(Entity()->PassengingVehicleModel()))
        action(*vehicleModel);
    if (IsClient() && IsShown(Entity()->FpsModel()))
        action(*Entity()->FpsModel());
}

void BaseCharacterActionComponent::ShowOnWeapon(const ModelAction& action,
                                                const AudioClipWithVolumeSettings* sound) const {
    if (!IsClient())
        return;
    for (BaseCharacterModel* model : {Entity()->CharacterModel(), Entity()->FpsModel()}) {
        if (IsShown(model))
            action(*model);
    }
    // Stands outside the loop so that the sound plays once even when both models are shown. It
    // needs the third-person model to exist but not to be shown, so a player in first-person view
    // still hears it.
    if (const BaseCharacterModel* model = Entity()->CharacterModel(); model && sound)
        AudioManager::PlaySfxClipAtAudioSource(sound->audioClip, model->GenericAudioSource(),
                                               sound->GetRandomedVolume());
}

bool BaseCharacterActionComponent::IsHolding(const CharacterItemPtr& weapon, bool isLeftHand) const {
    return Entity()->GetEquipWeapons()->Hand(isLeftHand) == weapon;
}

} // namespace Orvane
