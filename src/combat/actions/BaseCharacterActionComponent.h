#pragma once

#include "entities/BaseGameEntityComponent.h"
#include "entities/characters/BaseCharacterEntity.h"

namespace Orvane {

class CharacterActionComponentManager;
struct AudioClipWithVolumeSettings;

/// What the four standard actions share: which peer has which part in them, and the models that show them.
class BaseCharacterActionComponent : public BaseNetworkedGameEntityComponent<BaseCharacterEntity> {
public:
    void EntityStart() override;

protected:
    using ModelAction = std::function<void(BaseCharacterModel&)>;

    /// On a client that owns the character: it acts at once, and tells the server.
    bool IsPredicting() const { return IsOwnerClient() && !IsServer(); }
    /// On a client that does not own the character: it replays what the server tells it.
    bool IsWatching() const { return !IsOwnerClient() && !IsServer(); }
    /// On the server, for a character that a client elsewhere controls: nothing that it says is taken on trust.
    bool ActsForClient() const { return IsServer() && !IsOwnerClientOrOwnedByServer(); }

    /// Whether a client's report of a new action may be considered now.
    ///
    /// The server plays each action a little later than the client did, so the next one may arrive before the last is
    /// over here. Within the slack, the last one is regarded as over; the time that was borrowed is added to the next.
    bool MakeWayForClientAction();
    void NoteAcceptedAction();
    /// When the character's actions will all be over, had each waited for the one before.
    double CharacterBusyUntil() const;
    /// Says that a timed action is over.
    virtual void ClearActionStates() {}
    virtual double BusyUntil() const { return 0; }

    /// The character's third-person model, its vehicle if that is a character too, and its first-person model.
    void ForEachPlayingModel(const ModelAction& action) const;
    /// On a client: runs the action on the models that hold the weapon, and plays the sound, if there is one.
    void ShowOnWeapon(const ModelAction& action, const AudioClipWithVolumeSettings* sound = nullptr) const;
    /// Whether that very entry is still in the hand.
    bool IsHolding(const CharacterItemPtr& weapon, bool isLeftHand) const;

private:
    Ref<CharacterActionComponentManager> _manager;
};

} // namespace Orvane
