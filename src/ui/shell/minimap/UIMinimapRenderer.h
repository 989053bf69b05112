#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

class BaseCharacterEntity;
class BaseMapInfo;

/// The minimap: the map's picture with north up, and markers for the playing character and those around it.
class UIMinimapRenderer : public Component {
public:
    enum class Mode { Default, FollowPlayingCharacter };

    Mode mode = Mode::Default;
    /// An object of the HUD. The other markers are templates, each with the angles that are added to its rotation.
    Ref<SceneObject> playingCharacterMarker;
    Vector3 playingCharacterRotateOffsets;
    Ref<SceneObject> allyMemberMarkerPrefab;
    Vector3 allyMemberRotateOffsets;
    Ref<SceneObject> partyMemberMarkerPrefab;
    Vector3 partyMemberRotateOffsets;
    Ref<SceneObject> guildMemberMarkerPrefab;
    Vector3 guildMemberRotateOffsets;
    Ref<SceneObject> enemyMarkerPrefab;
    Vector3 enemyRotateOffsets;
    Ref<SceneObject> neutralMarkerPrefab;
    Vector3 neutralRotateOffsets;
    Ref<SceneObject> nonPlayingCharacterMarkerContainer;
    float allyMarkerDistance = 10000;
    float enemyOrNeutralMarkerDistance = 5;
    /// Seconds between two searches for characters.
    float updateMarkerDuration = 1;
    Ref<Picture> imageMinimap;
    /// Shows the two below instead of the game.
    bool isTestMode = false;
    BaseMapInfo* testingMapInfo = nullptr;
    Ref<SceneObject> testingPlayingCharacterTransform;

    static void Describe(TypeBuilder<UIMinimapRenderer>& type);

protected:
    void Update() override;

private:
    struct MarkerData {
        Ref<BaseCharacterEntity> character;
        Ref<SceneObject> marker;
        Vector3 markerRotateOffsets;
    };

    SceneObject* TrackedObject() const;
    /// From the middle of the picture, in its units.
    Vector3 PlaceOnMap(const SceneObject& object) const;
    void InstantiateEntitiesMarkers();
    void InstantiateEntityMarker(BaseCharacterEntity& character, const SceneObject* prefab, Vector3 offsets);
    void UpdateEntitiesMarkersPosition();
    void SetMarkerPositionAndRotation(SceneObject& marker, const SceneObject& entity, Vector3 offsets) const;

    const BaseMapInfo* _currentMapInfo = nullptr;
    float _unitsPerMeter = 0;
    float _updateMarkerCountdown = 0;
    std::vector<MarkerData> _markers;
};

} // namespace Orvane
