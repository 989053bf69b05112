/*
 * Keeps a main and an active model for each of two views, third-person and first-person. Models
 * report through the Init methods, which place them in a group and activate the main one; entering
 * or leaving a vehicle seat then switches both views. The main third-person model has to be
 * settled before the vehicle models can migrate, because they are stored on it. Visibility is
 * worked out separately, from the hide flags and the current view.
 */
#include "entities/models/CharacterModelManager.h"

#include "entities/BaseGameEntity.h"
#include "gamedata/characters/VehicleType.h"

namespace Orvane {
namespace {

// Records the new model before calling SwitchModel, so code run by that call already finds it
// active. A null or already active model leaves everything as it was, and on the first switch the
// previous model is null.
void SwitchActiveModel(Ref<BaseCharacterModel>& activeModel, BaseCharacterModel* nextModel) {
    BaseCharacterModel* previousModel = activeModel;
    if (!nextModel || nextModel == previousModel)
        return;
    activeModel = nextModel;
    nextModel->SwitchModel(previousModel);
}

} // namespace

void CharacterModelManager::Describe(TypeBuilder<CharacterModelManager>& type) {
    type.Field("mainTpsModel", &CharacterModelManager::mainTpsModel);
    type.Field("fpsModelPrefab", &CharacterModelManager::fpsModelPrefab);
    type.Field("fpsModelPositionOffsets", &CharacterModelManager::fpsModelPositionOffsets);
    type.Field("fpsModelRotationOffsets", &CharacterModelManager::fpsModelRotationOffsets);
    type.Field("vehicleModels", &CharacterModelManager::vehicleModels);
}

void CharacterModelManager::EntityAwake() {
    ValidateMainTpsModel();
    MigrateVehicleModels();
    // An entity adds a manager when its template has none, and by then a model may have started on its own.
    for (BaseCharacterModel* model : FindAllInChildren<BaseCharacterModel>(Inactive::Include)) {
        // Models that are not created yet are skipped, since they report to the manager on their
        // creation.
        if (model->IsCreated() && !model->Manager())
            model->JoinManager(*this);
    }
}

// True means that a lookup was made, not that it found something: mainTpsModel can still be null
// afterwards.
bool CharacterModelManager::ValidateMainTpsModel() {
    if (mainTpsModel)
        return false;
    mainTpsModel = GetComponent<BaseCharacterModel>();
    return true;
}

bool CharacterModelManager::MigrateVehicleModels() {
    if (!mainTpsModel || vehicleModels.empty())
        return false;
    // The exchange empties the manager's own list, so a later call returns early and cannot
    // overwrite the main model's list with an empty one.
    mainTpsModel->vehicleModels = std::exchange(vehicleModels, {});
    return true;
}

void CharacterModelManager::InitTpsModel(BaseCharacterModel& model) {
    // A model may be created before the entity has woken us. With none named or beside us, the first is the main one.
    ValidateMainTpsModel();
    if (!mainTpsModel)
        mainTpsModel = &model;
    // The main model may have been found only just now, so a migration that was impossible before
    // can happen here.
    MigrateVehicleModels();

    model.JoinTpsGroup(*mainTpsModel);
    if (model.IsMainModel()) {
        model.InitCacheData();
        SwitchTpsModel(&model);
    }
}

void CharacterModelManager::InitFpsModel(BaseCharacterModel& model) {
    // A first-person model leads its own group, unlike a third-person one, which joins that of
    // mainTpsModel.
    model.JoinFpsGroup(model);
    if (&model == MainFpsModel()) {
        model.InitCacheData();
        SwitchFpsModel(&model);
    }
}

void CharacterModelManager::SwitchTpsModel(BaseCharacterModel* nextModel) {
    SwitchActiveModel(_activeTpsModel, nextModel);
}

void CharacterModelManager::SwitchFpsModel(BaseCharacterModel* nextModel) {
    SwitchActiveModel(_activeFpsModel, nextModel);
}

BaseCharacterModel* CharacterModelManager::InstantiateFpsModel(SceneObject* container) {
    if (!fpsModelPrefab)
        return nullptr;
    BaseCharacterModel* model = Instantiate(*fpsModelPrefab, container);
    // Must be set before InitFpsModel, which activates the model only if it is the recorded main
    // one.
    _mainFpsModel = model;
    model->Owner().SetLocalPosition(fpsModelPositionOffsets);
    model->Owner().SetLocalEulerAngles(fpsModelRotationOffsets);
    InitFpsModel(*model);
    // Copies the equipment from the active third-person model so that both views start out alike.
    // With none active, no equipment is set here.
    if (const BaseCharacterModel* body = _activeTpsModel)
        model->SetEquipItems(body->EquipItems(), body->SelectableWeaponSets(), body->EquipWeaponSet(),
                             body->IsWeaponsSheathed());
    return model;
}

void CharacterModelManager::UpdatePassengingVehicle(const VehicleType* vehicleType, uint8_t seatIndex) {
    // Without a vehicle both values become 0, so a null type with seat 3 equals the initial state
    // and causes no switch.
    const int dataId = vehicleType ? vehicleType->DataId() : 0;
    const uint8_t seat = vehicleType ? seatIndex : 0;
    if (dataId == _dirtyVehicleDataId && seat == _dirtySeatIndex)
        return;
    // Stored before the switches, because SeatModelOf reads the vehicle and seat from these
    // fields.
    _dirtyVehicleDataId = dataId;
    _dirtySeatIndex = seat;
    SwitchTpsModel(SeatModelOf(mainTpsModel));
    SwitchFpsModel(SeatModelOf(_mainFpsModel));
}

// Falls back to the main model when the vehicle is unknown, the seat is out of range or its entry
// is null. With two seat models, index 1 gives the second and index 2 the main model.
BaseCharacterModel* CharacterModelManager::SeatModelOf(BaseCharacterModel* mainModel) const {
    const VehicleCharacterModel* vehicle =
        mainModel ? Find(mainModel->CacheVehicleModels(), _dirtyVehicleDataId) : nullptr;
    if (!vehicle || !HasIndex(vehicle->modelsForEachSeats, _dirtySeatIndex))
        return mainModel;
    BaseCharacterModel* seatModel = vehicle->modelsForEachSeats[_dirtySeatIndex];
    return seatModel ? seatModel : mainModel;
}

void CharacterModelManager::SetIsHide(uint8_t setter, bool isHide) {
    // Each setter owns one bit, and a uint8_t cannot exceed the 256 available. If the entity and
    // the controller both hide the character, it shows again only after both have cleared theirs.
    _hideStates[setter] = isHide;
    UpdateVisibleState();
}

void CharacterModelManager::SetIsFps(bool isFps) {
    if (std::exchange(_isFps, isFps) != isFps)
        UpdateVisibleState();
}

void CharacterModelManager::UpdateVisibleState() {
    using enum GameEntityModel::EVisibleState;
    // Hiding outranks the view here: a hidden character's third-person model is Invisible even in
    // first person.
    if (mainTpsModel)
        mainTpsModel->SetVisibleState(IsHide() ? Invisible : _isFps ? Fps : Visible);
    if (_mainFpsModel)
        _mainFpsModel->Owner().SetActive(_isFps);
}

} // namespace Orvane
