/*
 * Registers the content type by type, asking Assets for all assets of a type and handing them to
 * the matching Add method of GameInstance. Entities have no asset type of their own, so they are
 * picked from the templates by the component on the root. Extension methods come last, and the
 * task finishes a frame later.
 */
#include "gamedata/database/ResourcesFolderGameDatabase.h"

#include "core/DevExtUtils.h"
#include "engine/scene/Template.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/database/Definitions.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/features/VehicleEntity.h"
#include "world/quests/Quest.h"

namespace Orvane {

namespace {

/// The component of each template in the content whose root has one.
template <class T>
std::vector<T*> AllEntityTemplates() {
    std::vector<T*> entities;
    for (const Engine::Template* original : Assets::All<Engine::Template>()) {
        if (T* entity = original->Root().GetComponent<T>())
            entities.push_back(entity);
    }
    return entities;
}

} // namespace

Task<> ResourcesFolderGameDatabase::LoadDataImplement(Ref<GameInstance> gameInstance) {
    GameInstance::AddAttributes(Assets::All<Attribute>());
    GameInstance::AddItems(Assets::All<BaseItem>());
    // Source id 0 goes to every formula in the content, including one that an item has already
    // brought in under another source.
    GameInstance::AddItemCraftFormulas(0, Assets::All<ItemCraftFormula>());
    GameInstance::AddSkills(Assets::All<BaseSkill>());
    GameInstance::AddNpcDialogs(Assets::All<BaseNpcDialog>());
    GameInstance::AddQuests(Assets::All<Quest>());
    GameInstance::AddPlayerIcons(Assets::All<PlayerIcon>());
    GameInstance::AddPlayerFrames(Assets::All<PlayerFrame>());
    GameInstance::AddPlayerTitles(Assets::All<PlayerTitle>());
    GameInstance::AddGuildSkills(Assets::All<GuildSkill>());
    GameInstance::AddGuildIcons(Assets::All<GuildIcon>());
    GameInstance::AddStatusEffects(Assets::All<StatusEffect>());
    // Players go before monsters, so if the two share a DataId, the player character is the one
    // that stays.
    GameInstance::AddCharacters(Assets::All<PlayerCharacter>());
    GameInstance::AddCharacters(Assets::All<MonsterCharacter>());
    GameInstance::AddMapInfos(Assets::All<BaseMapInfo>());
    GameInstance::AddFactions(Assets::All<Faction>());
    GameInstance::AddGachas(Assets::All<Gacha>());
    GameInstance::AddCharacterEntities(AllEntityTemplates<BaseCharacterEntity>());
    GameInstance::AddVehicleEntities(AllEntityTemplates<VehicleEntity>());
    // Runs after the lists above, so an extension that adds an entry under a key already taken
    // does not replace it.
    DevExtUtils::InvokeInstanceDevExtMethods(this, "LoadDataImplement", *gameInstance);
    // The only suspension point: all the registering above happens in one go, within a single
    // frame.
    co_await NextFrame();
}

} // namespace Orvane
