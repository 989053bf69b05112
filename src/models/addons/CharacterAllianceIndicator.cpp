/*
 * Keeps a character's markers in step with its relation to the local player. OnStart finds the
 * character and follows the playing character; FollowPlayingCharacter moves the event
 * subscriptions to whoever that is now, and SetupUpdating restarts a repeating timer that runs
 * UpdateIndicator. Each update hides all the markers first and then shows those that apply.
 */
#include "models/addons/CharacterAllianceIndicator.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "models/ObjectLists.h"

namespace Orvane {
namespace {

// One list serves both subscribing and unsubscribing, so an event added here is also removed when
// the player changes.
auto AllegianceEvents(BasePlayerCharacterEntity& player) {
    return std::array{&player.onPartyIdChange, &player.onGuildIdChange, &player.onFactionIdChange};
}

} // namespace

void CharacterAllianceIndicator::Describe(TypeBuilder<CharacterAllianceIndicator>& type) {
    type.Field("owningIndicator", &CharacterAllianceIndicator::owningIndicator);
    type.Field("allyIndicator", &CharacterAllianceIndicator::allyIndicator);
    type.Field("partyMemberIndicator", &CharacterAllianceIndicator::partyMemberIndicator);
    type.Field("guildMemberIndicator", &CharacterAllianceIndicator::guildMemberIndicator);
    type.Field("enemyIndicator", &CharacterAllianceIndicator::enemyIndicator);
    type.Field("neutralIndicator", &CharacterAllianceIndicator::neutralIndicator);
    type.Field("updateWithinRange", &CharacterAllianceIndicator::updateWithinRange);
    type.Field("updateRepeatDelay", &CharacterAllianceIndicator::updateRepeatDelay);
}

void CharacterAllianceIndicator::OnStart() {
    _characterEntity = FindInParents<BaseCharacterEntity>();
    GameInstance::onSetPlayingCharacter.Add(this, &CharacterAllianceIndicator::FollowPlayingCharacter);
    // The playing character may have been set before this component subscribed, in which case no
    // event would announce it.
    if (GameInstance::PlayingCharacterEntity())
        FollowPlayingCharacter();
}

void CharacterAllianceIndicator::FollowPlayingCharacter() {
    // Has to come before _previousEntity is replaced, or the former player's changes would go on
    // restarting the timer.
    if (_previousEntity) {
        for (auto* event : AllegianceEvents(*_previousEntity))
            event->RemoveAll(this);
    }
    _previousEntity = GameInstance::PlayingCharacterEntity();
    if (_previousEntity) {
        for (auto* event : AllegianceEvents(*_previousEntity))
            event->Add(this, &CharacterAllianceIndicator::SetupUpdating);
    }
    // Runs without a playing character too, so that the next update clears markers left from the
    // former one.
    SetupUpdating();
}

void CharacterAllianceIndicator::SetupUpdating() {
    _timer.Stop();
    _timer = Engine::Repeat(*this, 0, updateRepeatDelay, [this] { UpdateIndicator(); });
}

void CharacterAllianceIndicator::HideAll() {
    SetAllActive(std::array{owningIndicator, allyIndicator, partyMemberIndicator, guildMemberIndicator, enemyIndicator,
                            neutralIndicator},
                 false);
}

// Expects _characterEntity to be set, which UpdateIndicator checks first. The test of player comes
// before the distance because && stops there when it is null. A host, being both server and
// client, skips characters without subscribers.
bool CharacterAllianceIndicator::IsWorthMarking(const BasePlayerCharacterEntity* player) const {
    const bool isUnobserved = _characterEntity->IsServer() && !_characterEntity->HasSubscribers();
    return player && _characterEntity->IsClient() && !isUnobserved &&
           Math::Distance(_characterEntity->Owner().Position(), player->Owner().Position()) <= updateWithinRange;
}

void CharacterAllianceIndicator::UpdateIndicator() {
    // Once the character is gone there is nothing left to mark, so the component removes itself.
    if (!_characterEntity)
        return Destroy(this);
    HideAll();
    BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    if (!IsWorthMarking(player))
        return;

    const EntityInfo own = player->GetInfo();
    const EntityInfo other = _characterEntity->GetInfo();
    // An id of 0 means no party or guild: two characters with partyId 0 do not match, two with 7
    // do.
    const std::pair<SceneObject*, bool> markers[] = {
        {owningIndicator, _characterEntity.Get() == player},
        {allyIndicator, _characterEntity->IsAlly(own)},
        {partyMemberIndicator, other.partyId > 0 && other.partyId == own.partyId},
        {guildMemberIndicator, other.guildId > 0 && other.guildId == own.guildId},
        {enemyIndicator, _characterEntity->IsEnemy(own)},
        {neutralIndicator, _characterEntity->IsNeutral(own)},
    };
    // Switches markers on and never off, so one object used in two slots shows if either applies.
    for (const auto& [marker, applies] : markers) {
        if (marker && applies)
            marker->SetActive(true);
    }
}

} // namespace Orvane
