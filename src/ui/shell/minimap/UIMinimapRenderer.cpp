/*
 * Keeps the minimap up to date: each frame it picks the map, works out the scale from world to
 * picture, refreshes the markers and then places them. Update() sets _currentMapInfo and
 * _unitsPerMeter first, because PlaceOnMap() relies on both. Characters are searched for on a
 * countdown, but the markers in _markers follow their characters every frame. Without a map of
 * positive size the picture is switched off and the rest is skipped.
 */
#include "ui/shell/minimap/UIMinimapRenderer.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {
namespace {

// Without a GameInstance the answer is false, so the map is laid out as for a 3D game.
bool IsFlatGame() {
    return GameInstance::Singleton() && GameInstance::Singleton()->Is2D();
}

} // namespace

void UIMinimapRenderer::Describe(TypeBuilder<UIMinimapRenderer>& type) {
    using Self = UIMinimapRenderer;
    type.Field("mode", &Self::mode);
    type.Field("playingCharacterMarker", &Self::playingCharacterMarker);
    type.Field("playingCharacterRotateOffsets", &Self::playingCharacterRotateOffsets);
    type.Field("allyMemberMarkerPrefab", &Self::allyMemberMarkerPrefab);
    type.Field("allyMemberRotateOffsets", &Self::allyMemberRotateOffsets);
    type.Field("partyMemberMarkerPrefab", &Self::partyMemberMarkerPrefab);
    type.Field("partyMemberRotateOffsets", &Self::partyMemberRotateOffsets);
    type.Field("guildMemberMarkerPrefab", &Self::guildMemberMarkerPrefab);
    type.Field("guildMemberRotateOffsets", &Self::guildMemberRotateOffsets);
    type.Field("enemyMarkerPrefab", &Self::enemyMarkerPrefab);
    type.Field("enemyRotateOffsets", &Self::enemyRotateOffsets);
    type.Field("neutralMarkerPrefab", &Self::neutralMarkerPrefab);
    type.Field("neutralRotateOffsets", &Self::neutralRotateOffsets);
    type.Field("nonPlayingCharacterMarkerContainer", &Self::nonPlayingCharacterMarkerContainer);
    type.Field("allyMarkerDistance", &Self::allyMarkerDistance);
    type.Field("enemyOrNeutralMarkerDistance", &Self::enemyOrNeutralMarkerDistance);
    type.Field("updateMarkerDuration", &Self::updateMarkerDuration);
    type.Field("imageMinimap", &Self::imageMinimap);
    type.Field("isTestMode", &Self::isTestMode);
    type.Field("testingMapInfo", &Self::testingMapInfo);
    type.Field("testingPlayingCharacterTransform", &Self::testingPlayingCharacterTransform);
}

void UIMinimapRenderer::Update() {
    if (!imageMinimap)
        return;
    _currentMapInfo = isTestMode ? testingMapInfo : BaseGameNetworkManager::CurrentMapInfo();
    // The longer side of the bounds sets the scale, so bounds of 400 by 250 give 400. No map gives
    // 0, which hides the picture below.
    const float side =
        _currentMapInfo ? std::max(_currentMapInfo->minimapBoundsWidth, _currentMapInfo->minimapBoundsLength) : 0;
    imageMinimap->Owner().SetActive(side > 0);
    // Written as a negation so that a side that is not a number also ends here, before it is used
    // as a divisor.
    if (!(side > 0)) {
        // With the countdown at zero, the first frame that has a map again searches for characters
        // at once.
        _updateMarkerCountdown = 0;
        return;
    }
    imageMinimap->SetSprite(_currentMapInfo->minimapSprite);
    imageMinimap->SetKeepAspect(true);
    const Vector2 size = imageMinimap->Area().SizeDelta();
    // The shorter side of the picture has to hold the longer side of the map: a size of 300 by 200
    // and a side of 400 give 200 / 400 = 0.5 units per metre.
    _unitsPerMeter = std::min(size.x, size.y) / side;

    _updateMarkerCountdown -= Time::DeltaTime();
    if (_updateMarkerCountdown <= 0) {
        // Starts afresh instead of carrying over the excess, so one long frame causes one search
        // and not several. A duration of zero or less searches every frame.
        _updateMarkerCountdown = updateMarkerDuration;
        InstantiateEntitiesMarkers();
    }
    // Comes after the search, so new markers are placed in the same frame in which they are made.
    UpdateEntitiesMarkersPosition();

    const SceneObject* tracked = TrackedObject();
    if (tracked && playingCharacterMarker) {
        // The sibling order is touched only when something else has come to stand last.
        if (playingCharacterMarker->Parent()->Children().back() != playingCharacterMarker)
            playingCharacterMarker->MoveToLastSibling();
        SetMarkerPositionAndRotation(*playingCharacterMarker, *tracked, playingCharacterRotateOffsets);
    }
    // Following moves the picture the opposite way, so that the tracked object stays at the
    // parent's origin: a place of (30, -20) puts a picture of scale 1 at (-30, 20). In the default
    // mode, or with nothing to track, the picture returns to zero.
    imageMinimap->Owner().SetLocalPosition(tracked && mode == Mode::FollowPlayingCharacter ? -PlaceOnMap(*tracked)
                                                                                           : Vector3());
}

// Null while no character is played; Update() then leaves the playing character's marker as it is.
SceneObject* UIMinimapRenderer::TrackedObject() const {
    if (isTestMode)
        return testingPlayingCharacterTransform;
    const BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    return player ? player->EntityTransform() : nullptr;
}

// Valid only after Update() has set the map and the scale. At 0.5 units per metre, an offset of
// (40, 3, -10) from minimapPosition becomes (20, -5, 0) in a 3D game and (20, 1.5, 0) in a flat
// one.
Vector3 UIMinimapRenderer::PlaceOnMap(const SceneObject& object) const {
    const Vector3 offset = (object.Position() - _currentMapInfo->minimapPosition) * _unitsPerMeter;
    return {offset.x, IsFlatGame() ? offset.y : offset.z, 0};
}

void UIMinimapRenderer::SetMarkerPositionAndRotation(SceneObject& marker, const SceneObject& entity,
                                                     Vector3 offsets) const {
    marker.SetLocalPosition(PlaceOnMap(entity));
    // The turn about the world's y axis is subtracted from the z offset: a yaw of 90 with an
    // offset of 180 gives 90. A flat game ignores both the yaw and the offsets.
    marker.SetLocalEulerAngles(IsFlatGame() ? Vector3() : offsets - Vector3(0, 0, entity.EulerAngles().y));
}

void UIMinimapRenderer::InstantiateEntitiesMarkers() {
    // The markers are rebuilt from nothing at each search. The exchange empties _markers first, so
    // the early return below leaves no destroyed markers in the list.
    for (const MarkerData& data : std::exchange(_markers, {}))
        Destroy(data.marker.Get());
    BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    if (!player)
        return;
    const auto find = [&](float distance, const EntityFilter& filter) {
        return player->FindEntities<BaseCharacterEntity>(player->Owner().Position(), distance, filter,
                                                         GameInstance::Singleton()->GetCharacterLayerMask());
    };

    for (BaseCharacterEntity* ally : find(allyMarkerDistance, {.findForAlive = true, .findForAlly = true})) {
        const EntityInfo info = ally->GetInfo();
        // Guild is tested before party, so an ally who shares both gets the guild marker. The
        // tests for ids above 0 keep two characters that both have id 0 from counting as members
        // of one group. If a template is unset, the next test gets its turn.
        if (guildMemberMarkerPrefab && info.guildId > 0 && info.guildId == player->GuildId())
            InstantiateEntityMarker(*ally, guildMemberMarkerPrefab, guildMemberRotateOffsets);
        else if (partyMemberMarkerPrefab && info.partyId > 0 && info.partyId == player->PartyId())
            InstantiateEntityMarker(*ally, partyMemberMarkerPrefab, partyMemberRotateOffsets);
        else
            InstantiateEntityMarker(*ally, allyMemberMarkerPrefab, allyMemberRotateOffsets);
    }
    for (BaseCharacterEntity* other :
         find(enemyOrNeutralMarkerDistance, {.findForAlive = true, .findForEnemy = true, .findForNeutral = true})) {
        // An enemy gets the neutral marker when no enemy template is set.
        if (enemyMarkerPrefab && player->IsEnemy(other->GetInfo()))
            InstantiateEntityMarker(*other, enemyMarkerPrefab, enemyRotateOffsets);
        else
            InstantiateEntityMarker(*other, neutralMarkerPrefab, neutralRotateOffsets);
    }
}

void UIMinimapRenderer::InstantiateEntityMarker(BaseCharacterEntity& character, const SceneObject* prefab,
                                                Vector3 offsets) {
    // The ally and neutral templates arrive here unchecked; when one is unset, the character
    // simply has no marker.
    if (!prefab)
        return;
    SceneObject* marker = Instantiate(*prefab, nonPlayingCharacterMarkerContainer.Get());
    // Scale and active state are set on the copy, so the template itself may be scaled or
    // inactive.
    marker->SetLocalScale(Vector3(1));
    marker->SetActive(true);
    _markers.push_back({&character, marker, offsets});
}

void UIMinimapRenderer::UpdateEntitiesMarkersPosition() {
    // A character or a marker can disappear between two searches, so both are tested every frame.
    // The leftover marker is destroyed here, and its entry is erased only after the loop, because
    // erasing inside would invalidate the iteration.
    for (const MarkerData& data : _markers) {
        if (data.character && data.marker)
            SetMarkerPositionAndRotation(*data.marker, data.character->Owner(), data.markerRotateOffsets);
        else
            Destroy(data.marker.Get());
    }
    std::erase_if(_markers, [](const MarkerData& data) { return !data.character || !data.marker; });
}

} // namespace Orvane
