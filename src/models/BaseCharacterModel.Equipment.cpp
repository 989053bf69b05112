/*
 * Turns the items and weapon sets of a character into objects at its sockets. SetEquipItems()
 * stores the new state and calls UpdateEquipmentModels(), which chooses one model for each socket
 * key, compares that choice with what is shown, clears what goes and shows what is new. The
 * result, the made objects and the two hand entities lie in the main model's group data, so all
 * models of a group work on the same equipment. The missile origins and the weapon's play methods
 * read the hand entities that this leaves behind.
 */
#include "models/BaseCharacterModel.h"

#include "core/SceneUtils.h"
#include "engine/animation/Animated.h"
#include "engine/physics/Collider.h"
#include "gamedata/GameDataConst.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "models/equipment/BaseEquipmentEntity.h"
#include "models/equipment/BaseEquipmentModelBonesSetupManager.h"

namespace Orvane {
namespace {

SceneObject* PosedMissileOrigin(const BaseEquipmentEntity* weapon) {
    SceneObject* origin = weapon ? weapon->missileDamageTransform : nullptr;
    // Brings the pose up to date before the caller reads the origin's position, which may
    // otherwise stem from an older pose.
    if (origin)
        Engine::Animated::EnsurePoseOf(*origin);
    return origin;
}

/// Null for an item that does not show in that hand.
const std::vector<EquipmentModel>* HandModelsOf(const CharacterItem& item, bool isLeftHand, bool isSheathed) {
    if (const IWeaponItem* weapon = item.GetWeaponItem()) {
        if (isLeftHand)
            return isSheathed ? &weapon->OffHandSheathModels() : &weapon->OffHandEquipmentModels();
        return isSheathed ? &weapon->SheathModels() : &weapon->EquipmentModels();
    }
    // A shield shows in the left hand only; in the right one it falls through to null.
    if (const IShieldItem* shield = item.GetShieldItem(); shield && isLeftHand)
        return isSheathed ? &shield->SheathModels() : &shield->EquipmentModels();
    return nullptr;
}

// Decides whether what hangs at a key may stay. The level counts too: an item that goes from level
// 3 to 4 is shown anew, so that its entity is set up with the new level.
bool IsSameShowing(const EquipmentModel& a, const EquipmentModel& b) {
    return a.itemDataId == b.itemDataId && a.itemLevel == b.itemLevel && a.priority == b.priority;
}

// Either a higher priority or, from the same equip position, a higher level is enough to take a
// socket. On a full tie the holder stays, so the model offered first wins.
bool Outranks(const EquipmentModel& challenger, const EquipmentModel& holder) {
    return holder.priority < challenger.priority ||
           (holder.equipPosition == challenger.equipPosition && holder.itemLevel < challenger.itemLevel);
}

} // namespace

/// The item on whose behalf models ask for their sockets.
struct BaseCharacterModel::EquipmentOffer {
    // Only a reference, so an offer must not outlive the item; it is built for a single
    // SetupEquippingModels() call.
    const CharacterItem& item;
    std::string equipPosition;
    /// The weapon set, for an item that is put away.
    std::optional<int> sheathedSet;
};

void BaseCharacterModel::SetEquipItems(const ItemList& equipItems, const WeaponSetList& selectableWeaponSets,
                                       uint8_t equipWeaponSet, bool isWeaponsSheathed) {
    _equipItems = equipItems;
    _selectableWeaponSets = selectableWeaponSets;
    _equipWeaponSet = equipWeaponSet;
    _isWeaponsSheathed = isWeaponsSheathed;
    // Fills up with empty sets until the chosen index exists: with one set and index 2, two are
    // added. A list without any set stays empty, and sheathed weapons need no set in hand.
    while (!isWeaponsSheathed && !_selectableWeaponSets.IsEmpty() && !_selectableWeaponSets.HasIndex(equipWeaponSet))
        _selectableWeaponSets.Add(std::make_shared<EquipWeapons>());
    UpdateEquipmentModels();
}

// Gives an empty set instead of null, also for a null entry, so callers can ask for its hands
// without a check of their own.
EquipWeaponsPtr BaseCharacterModel::WeaponSetInHand(const WeaponSetList& weaponSets, int index, bool isSheathed) {
    const bool isHeld = !isSheathed && weaponSets.HasIndex(index) && weaponSets[index];
    return isHeld ? weaponSets[index] : std::make_shared<EquipWeapons>();
}

void BaseCharacterModel::UpdateEquipmentModels() {
    // The choice is complete before anything is cleared, so a piece that is wanted again is
    // recognised and left untouched.
    EquipmentModelMap wanted = ChooseEquipmentModels();
    const EquipmentModelMap shown = EquippedModels();
    const auto stays = [&](const std::string& key) {
        return wanted.contains(key) && shown.contains(key) && IsSameShowing(wanted.at(key), shown.at(key));
    };

    // All that goes is cleared first, so that a weapon that leaves a hand cannot take its successor's place with it.
    for (const auto& [key, model] : shown) {
        if (stays(key))
            continue;
        // Looks up the old equip position in the group's equipped models, which is why that map is
        // replaced only at the end.
        ClearEquippedModel(key);
        const EquipmentContainer* container = Find(Shared().equipmentContainers, key);
        // The default model returns only where nothing follows. Where a successor is wanted,
        // ShowEquipmentModel() settles what the socket shows.
        if (container && !wanted.contains(key)) {
            container->DeactivateInstantiatedObjects();
            container->SetActiveDefaultModel(true);
        }
    }
    for (auto entry = wanted.begin(); entry != wanted.end(); ++entry) {
        // A piece that stays keeps its old record, the one that its object was set up from.
        if (stays(entry.key()))
            entry.value() = shown.at(entry.key());
        else
            ShowEquipmentModel(entry.key(), entry.value());
    }
    Shared().equippedModels = std::move(wanted);
}

// Offers the armor first, then the set in hand, then the sheathed sets. The order matters on ties,
// where the earlier offer keeps the socket.
BaseCharacterModel::EquipmentModelMap BaseCharacterModel::ChooseEquipmentModels() {
    EquipmentModelMap chosen;
    for (const CharacterItemPtr& item : _equipItems) {
        if (const IArmorItem* armor = item ? item->GetArmorItem() : nullptr)
            SetupEquippingModels(chosen, armor->EquipmentModels(), {*item, GetEquipPosition(armor)});
    }
    OfferWeaponSet(chosen, WeaponSetInHand(_selectableWeaponSets, _equipWeaponSet, _isWeaponsSheathed), std::nullopt);
    for (int set = 0; set < _selectableWeaponSets.Count(); ++set) {
        // With sets 0, 1 and 2 and set 1 in hand, 0 and 2 are offered as sheathed; once the
        // weapons are sheathed, all three are.
        if (_isWeaponsSheathed || set != _equipWeaponSet)
            OfferWeaponSet(chosen, _selectableWeaponSets[set], set);
    }
    return chosen;
}

void BaseCharacterModel::OfferWeaponSet(EquipmentModelMap& chosen, const EquipWeaponsPtr& weapons,
                                        std::optional<int> sheathedSet) {
    // The right hand comes first and so keeps a socket that both hands claim on equal terms.
    for (const bool isLeftHand : {false, true}) {
        if (isLeftHand ? IsEmptyLeftHandSlot(weapons) : IsEmptyRightHandSlot(weapons))
            continue;
        const CharacterItem& item = *weapons->Hand(isLeftHand);
        std::string position =
            isLeftHand ? GameDataConst::EQUIP_POSITION_LEFT_HAND : GameDataConst::EQUIP_POSITION_RIGHT_HAND;
        // The suffix, such as _1 for set 1, also keeps a sheathed weapon from matching a hand in
        // HandAt(), so it never becomes a hand's entity.
        if (sheathedSet)
            position += fmt::format("_{}", *sheathedSet);
        if (const std::vector<EquipmentModel>* models = HandModelsOf(item, isLeftHand, sheathedSet.has_value()))
            SetupEquippingModels(chosen, *models, {item, position, sheathedSet});
    }
}

void BaseCharacterModel::SetupEquippingModels(EquipmentModelMap& chosen, const std::vector<EquipmentModel>& models,
                                              const EquipmentOffer& offer) {
    if (Text::IsBlank(offer.equipPosition))
        return;
    // Each model is copied, because the item's id, level and position are written into it below,
    // and the item's own data must stay as it is.
    for (EquipmentModel model : models) {
        // Without a socket there is no place for the model, and without an instantiated object or
        // a mesh there is nothing to show.
        if (model.equipSocket.empty() || (!model.useInstantiatedObject && !model.meshPrefab))
            continue;
        std::string key = model.equipSocket;
        if (offer.sheathedSet) {
            if (model.useSpecificSheathEquipWeaponSet && model.specificSheathEquipWeaponSet != *offer.sheathedSet)
                continue;
            // Several sheathed weapons may hang at one socket, so each gets a key of its own for it.
            key += fmt::format("_SHEATH_{}_{}", *offer.sheathedSet, offer.equipPosition);
            // Registers the socket's container under the new key as well, since showing and
            // clearing look containers up by key. The reference stays valid during the insertion,
            // as an unordered_map does not move its elements.
            if (const EquipmentContainer* socket = Find(Shared().equipmentContainers, model.equipSocket))
                Shared().equipmentContainers.try_emplace(key, *socket);
        }

        // Must be filled in before the comparison, which reads the level and position of both
        // models.
        model.itemDataId = offer.item.dataId;
        model.itemLevel = offer.item.level;
        model.equipPosition = offer.equipPosition;
        if (const EquipmentModel* holder = Find(chosen, key); !holder || Outranks(model, *holder))
            chosen.insert_or_assign(key, std::move(model));
    }
}

// Returns the address of the shared slot, so that callers can both read and replace the entity in
// it.
Ref<BaseEquipmentEntity>* BaseCharacterModel::HandAt(const std::string& equipPosition) const {
    if (equipPosition == GameDataConst::EQUIP_POSITION_RIGHT_HAND)
        return &Shared().rightHandEntity;
    return equipPosition == GameDataConst::EQUIP_POSITION_LEFT_HAND ? &Shared().leftHandEntity : nullptr;
}

void BaseCharacterModel::ClearEquippedModel(const std::string& key) {
    // The key must be among the equipped models, or at() throws. The hand is emptied without
    // asking whose entity it holds, so clearing has to come before anything new is shown.
    if (Ref<BaseEquipmentEntity>* hand = HandAt(EquippedModels().at(key).equipPosition))
        *hand = nullptr;
    Destroy(ValueOr(EquippedModelObjects(), key).Get());
    Shared().equippedModelObjects.erase(key);
}

void BaseCharacterModel::ShowEquipmentModel(const std::string& key, const EquipmentModel& model) {
    const EquipmentContainer* container = Find(Shared().equipmentContainers, key);
    // Leaves the default model as it is when the socket is unknown or the instantiated object
    // cannot be activated.
    if (!container ||
        (model.useInstantiatedObject && !container->ActivateInstantiatedObject(model.instantiatedObjectIndex)))
        return;
    container->SetActiveDefaultModel(false);

    SceneObject* object = nullptr;
    if (model.useInstantiatedObject) {
        object = container->instantiatedObjects[model.instantiatedObjectIndex];
    } else {
        // An object that was activated for an earlier model would otherwise show together with the
        // new one.
        container->DeactivateInstantiatedObjects();
        if (!container->transform)
            return;
        object = MakeEquipmentObject(model, *container);
        Shared().equippedModelObjects[key] = object;
    }

    BaseEquipmentEntity* entity = object->GetComponent<BaseEquipmentEntity>();
    if (entity)
        entity->Setup(this, model.equipPosition, model.itemLevel);
    // The first entity found for a hand keeps it, so a weapon made of several models is
    // represented by the first that has an entity.
    if (Ref<BaseEquipmentEntity>* hand = HandAt(model.equipPosition); hand && !*hand)
        *hand = entity;
}

SceneObject* BaseCharacterModel::MakeEquipmentObject(const EquipmentModel& model, const EquipmentContainer& container) {
    SceneObject* object = Instantiate(*model.meshPrefab, container.transform.Get());
    object->SetLocalPosition(model.localPosition);
    object->SetLocalEulerAngles(model.localEulerAngles);
    // A scale of zero counts as not set and becomes 1, since the object would be invisible with
    // it.
    if (!model.doNotChangeScale)
        object->SetLocalScale(model.localScale == Vector3() ? Vector3(1) : model.localScale);
    object->SetActive(true);
    AssignLayer(*object, setEquipmentLayerFollowEntity, equipmentLayer);
    // The same template often serves as the item on the ground.
    GenericUtils::RemoveComponentsInChildren<Engine::Collider>(object, Inactive::Skip);
    AddingNewModel(model, *object, container);
    return object;
}

void BaseCharacterModel::AddingNewModel(const EquipmentModel& data, SceneObject& newModel,
                                        const EquipmentContainer& equipmentContainer) {
    // The new object may bring animated parts, so the remembered answer is dropped and found again
    // when next asked for.
    _isPosedEveryFrameWithoutScreen.reset();
    // The model's own binder goes before the game-wide one, and doNotSetupBones turns off both.
    const BaseEquipmentModelBonesSetupManager* binder = data.equipmentModelBonesSetupManager;
    if (!binder && GameInstance::Singleton())
        binder = GameInstance::Singleton()->equipmentModelBonesSetupManager;
    if (binder && !data.doNotSetupBones)
        binder->Setup(*this, data, newModel, equipmentContainer);
}

SceneObject* BaseCharacterModel::GetRightHandMissileDamageTransform() const {
    return PosedMissileOrigin(GetRightHandEquipmentEntity());
}

SceneObject* BaseCharacterModel::GetLeftHandMissileDamageTransform() const {
    return PosedMissileOrigin(GetLeftHandEquipmentEntity());
}

BaseEquipmentEntity* BaseCharacterModel::HandEntity(bool isLeftHand) const {
    return isLeftHand ? GetLeftHandEquipmentEntity() : GetRightHandEquipmentEntity();
}

void BaseCharacterModel::PlayEquippedWeaponLaunch(bool isLeftHand) {
    // An empty hand, or a weapon without an entity, is passed over silently; the three methods
    // below do the same.
    if (BaseEquipmentEntity* weapon = HandEntity(isLeftHand))
        weapon->PlayLaunch();
}

void BaseCharacterModel::PlayEquippedWeaponReload(bool isLeftHand) {
    if (BaseEquipmentEntity* weapon = HandEntity(isLeftHand))
        weapon->PlayReload();
}

void BaseCharacterModel::PlayEquippedWeaponReloaded(bool isLeftHand) {
    if (BaseEquipmentEntity* weapon = HandEntity(isLeftHand))
        weapon->PlayReloaded();
}

void BaseCharacterModel::PlayEquippedWeaponCharge(bool isLeftHand) {
    if (BaseEquipmentEntity* weapon = HandEntity(isLeftHand))
        weapon->PlayCharge();
}

} // namespace Orvane
