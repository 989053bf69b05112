/*
 * Filters the members of exported definitions by the facts in a JsonMember, and refuses fields,
 * components and values made for display or sound.
 */
#include "gamedata/json/GameDataContractResolver.h"

#include "engine/audio/AudioClip.h"
#include "engine/graphics/Sprite.h"
#include "gamedata/equipment/AudioClipWithVolumeSettings.h"
#include "gamedata/equipment/EquipmentModel.h"
#include "gamedata/equipment/WeaponType.h"

namespace Orvane {

bool GameDataContractResolver::ShouldWrite(const JsonMember& member) const {
    // JsonMember strips pointers and Refs, so Sprite* matches the entry for Sprite. It does not
    // strip vectors, which is why the vector types are listed separately.
    static const std::vector<std::type_index> PRESENTATION_TYPES = {
        typeid(SceneObject),
        typeid(Engine::Sprite),
        typeid(Engine::AudioClip),
        typeid(Color),
        typeid(EquipmentModel),
        typeid(std::vector<EquipmentModel>),
        typeid(AudioClipWithVolumeSettings),
        typeid(std::vector<AudioClipWithVolumeSettings>),
        typeid(WeaponType::PlayableCharacterModelSettingsData),
    };
    return member.isProperty && !member.isComponent && !Contains(PRESENTATION_TYPES, member.valueType);
}

} // namespace Orvane
