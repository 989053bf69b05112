#pragma once

#include <bitset>

#include "entities/BaseGameEntityComponent.h"
#include "models/BaseCharacterModel.h"

namespace Orvane {

/// Owns a character's models, third-person and first-person, and decides which of them shows and how.
class CharacterModelManager : public BaseGameEntityComponent<BaseGameEntity> {
public:
    /// The known parties that may ask for the character to be hidden.
    static constexpr uint8_t HIDE_SETTER_ENTITY = 0;
    static constexpr uint8_t HIDE_SETTER_CONTROLLER = 1;

    /// When left out, the model on the same object.
    Ref<BaseCharacterModel> mainTpsModel;
    BaseCharacterModel* fpsModelPrefab = nullptr;
    /// The first-person model's place below the camera; the rotation is in degrees.
    Vector3 fpsModelPositionOffsets;
    Vector3 fpsModelRotationOffsets;
    /// Handed to the main model at the start, in place of its own.
    std::vector<VehicleCharacterModel> vehicleModels;

    static void Describe(TypeBuilder<CharacterModelManager>& type);

    void EntityAwake() override;
    /// These two return whether they had anything to do.
    bool ValidateMainTpsModel();
    bool MigrateVehicleModels();

    BaseCharacterModel* MainTpsModel() const { return mainTpsModel; }
    BaseCharacterModel* MainFpsModel() const { return _mainFpsModel; }
    void SetMainFpsModel(BaseCharacterModel* model) { _mainFpsModel = model; }
    BaseCharacterModel* ActiveTpsModel() const { return _activeTpsModel; }
    BaseCharacterModel* ActiveFpsModel() const { return _activeFpsModel; }

    /// Every model below the manager calls this when it is created.
    void InitTpsModel(BaseCharacterModel& model);
    void InitFpsModel(BaseCharacterModel& model);
    void SwitchTpsModel(BaseCharacterModel* nextModel);
    void SwitchFpsModel(BaseCharacterModel* nextModel);
    /// Null when the character has no first-person model.
    BaseCharacterModel* InstantiateFpsModel(SceneObject* container);

    /// Switches to the models of that seat, or with null back to the main ones.
    void UpdatePassengingVehicle(const VehicleType* vehicleType, uint8_t seatIndex);

    /// The character stays hidden while any setter asks for it.
    void SetIsHide(uint8_t setter, bool isHide);
    bool IsHide() const { return _hideStates.any(); }
    void SetIsFps(bool isFps);
    bool IsFps() const { return _isFps; }
    void UpdateVisibleState();

private:
    BaseCharacterModel* SeatModelOf(BaseCharacterModel* mainModel) const;

    Ref<BaseCharacterModel> _mainFpsModel;
    Ref<BaseCharacterModel> _activeTpsModel;
    Ref<BaseCharacterModel> _activeFpsModel;
    bool _isFps = false;
    std::bitset<256> _hideStates;
    /// The seat whose models are active; a DataId of 0 stands for none.
    int _dirtyVehicleDataId = 0;
    uint8_t _dirtySeatIndex = 0;
};

} // namespace Orvane
