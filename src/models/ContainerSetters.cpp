/*
 * Turns scene objects into socket entries on a model. Each setter builds an entry from its owner,
 * WithContainer merges it into a copy of the model's list, and the copy then replaces that list.
 */
#include "models/ContainerSetters.h"

#include "models/BaseCharacterModel.h"

namespace Orvane {
namespace {

template <class Container>
std::vector<Container> WithContainer(std::vector<Container> containers, const Container& container) {
    // The object identifies an entry, not its name: applying again after a rename updates the same
    // entry, while two objects that share a name get one each.
    const auto found = std::ranges::find(containers, container.transform, &Container::transform);
    (found == containers.end() ? containers.emplace_back() : *found) = container;
    return containers;
}

} // namespace

void EffectContainerSetter::ApplyToCharacterModel(GameEntityModel* gameEntityModel) const {
    if (gameEntityModel)
        gameEntityModel->SetEffectContainers(
            WithContainer(gameEntityModel->EffectContainers(), {Owner().Name(), &Owner()}));
}

void EquipmentContainerSetter::Describe(TypeBuilder<EquipmentContainerSetter>& type) {
    type.Field("defaultModel", &EquipmentContainerSetter::defaultModel);
    type.Field("instantiatedObjects", &EquipmentContainerSetter::instantiatedObjects);
}

void EquipmentContainerSetter::ApplyToCharacterModel(BaseCharacterModel* characterModel) const {
    if (!characterModel)
        return;
    characterModel->equipmentContainers = WithContainer(characterModel->equipmentContainers,
                                                        {Owner().Name(), &Owner(), defaultModel, instantiatedObjects});
}

} // namespace Orvane
