/*
 * Carries the player's requests to the server: travel, item use, guild skills, hotkeys, portals
 * and crafting. A CallServer method makes the quick tests on the asking side and sends; its result
 * says whether the request went out, not whether it succeeded. The matching Server method judges
 * the request afresh from the server's own state, and then acts, sends a message with the reason,
 * or drops it silently. Costs and cooldowns are settled before the effect they pay for.
 */
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "combat/rules/BaseGameplayRule.h"
#include "combat/ticks/CharacterSkillAndBuffComponent.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/skills/GuildSkill.h"
#include "network/BaseGameNetworkManager.h"
#include "network/actions/ClientGenericActions.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/social/GuildData.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/crafting/PlayerCharacterCraftingComponent.h"
#include "world/features/WarpPortalEntity.h"

namespace Orvane {
namespace {

/// Replaces one that has run out and not yet been removed. What has no cooldown gets no entry.
void StartCooldown(ICharacterData& character, SkillUsageType type, int32_t dataId, int level) {
    // Leaves at most one entry for each type and id. It does not look at whether the old one is
    // still running, so callers must have refused that case already; otherwise the cooldown would
    // start over.
    if (const int index = IndexOfSkillUsage(character, dataId, type); index >= 0)
        character.SkillUsages().RemoveAt(index);
    const CharacterSkillUsagePtr usage = CharacterSkillUsage::Create(type, dataId);
    usage->Use(character, level);
    if (!usage->ShouldRemove())
        character.SkillUsages().Add(usage);
}

} // namespace

bool BasePlayerCharacterEntity::CallServerTeleportWorldmap(int32_t reqGold, int32_t reqLevel, const BaseMapInfo* map,
                                                           Vector3 position) {
    // The map is tested first because its name is read for the request.
    return map && CanDoActions() && Gold() >= reqGold && Level() >= reqLevel &&
           _serverTeleportWorldmap(reqGold, reqLevel, std::string(map->Name()), position);
}

void BasePlayerCharacterEntity::ServerTeleportWorldmap(int32_t reqGold, int32_t reqLevel, const std::string& mapName,
                                                       Vector3 position) {
    if (!CanDoActions() || !CurrentGameManager()->CanWarpCharacter(this))
        return;
    const std::vector<TeleportManager>& destinations = CurrentGameInstance()->worldmapDestinations;
    // Price and level arrive with the request, so they must match an offered destination as a
    // whole. If the offer costs 100, a request that names 10 finds nothing and is refused. After
    // this, reqGold and reqLevel are the offer's own values.
    const auto destination = std::ranges::find_if(destinations, [&](const TeleportManager& offered) {
        return offered.reqGold == reqGold && offered.reqLevel == reqLevel && offered.warpToPosition == position &&
               offered.warpToMapInfo && offered.warpToMapInfo->Name() == mapName;
    });
    // The destination must also lead to a map that is registered with the game.
    if (destination == destinations.end() || !GameInstance::MapInfos.contains(destination->warpToMapInfo->Id()))
        return SendGameMessage(UITextKeys::UI_ERROR_INVALID_DATA);
    if (Level() < reqLevel)
        return SendGameMessage(UITextKeys::UI_ERROR_NOT_ENOUGH_LEVEL);
    if (Gold() < reqGold)
        return SendGameMessage(UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD);
    const std::string& mapId = destination->warpToMapInfo->Id();
    // Asked before the gold is taken, so a refused journey costs nothing.
    if (const UITextKeys refusal = CurrentGameManager()->WarpRefusal(*this, mapId, WarpPortalType::Default);
        refusal != UITextKeys::NONE)
        return SendGameMessage(refusal);

    // A negative price counts as free. Without the max, a price of -5 would add 5 gold.
    const int32_t fare = std::max(reqGold, 0);
    // Paid before the warp, which saves the character as it then is. The Payment carries the fare
    // actually taken, not reqGold.
    SetGold(Gold() - fare);
    CurrentGameManager()->WarpPaidCharacter(WarpPortalType::Default, this, mapId, position, false, {},
                                            Payment{.gold = fare});
}

bool BasePlayerCharacterEntity::ValidateRequestUseItem(int itemIndex) {
    if (!CanUseItem() || !UpdateLastActionTime() ||
        Time::UnscaledNow() - LastUseItemTime() < CurrentGameInstance()->useItemDelay)
        return false;
    // This runs on the asking side, so the reason is shown directly instead of being sent.
    if (UITextKeys gameMessage{}; !ValidateUsableItemToUse(*this, itemIndex, gameMessage)) {
        ClientGenericActions::ClientReceiveGameMessage(gameMessage);
        return false;
    }
    // Stamped after the item has passed, so a refused item does not hold up the next try.
    SetLastUseItemTime(Time::UnscaledNow());
    return true;
}

bool BasePlayerCharacterEntity::CallServerUseItem(int index) {
    return ValidateRequestUseItem(index) && _serverUseItem(index);
}

void BasePlayerCharacterEntity::ServerUseItem(int itemIndex) {
    // Two requests that were sent a full delay apart can arrive closer together.
    constexpr float JITTER_ALLOWANCE = 0.5f;
    if (const UITextKeys refusal = HoldingsRefusal(); refusal != UITextKeys::NONE)
        return SendGameMessage(refusal);
    // With a useItemDelay of 0.2 s, requests are served from 0.1 s apart. The server keeps a time
    // of its own: on a host both halves run on the same object, and the stamp just made by
    // ValidateRequestUseItem would make it refuse the very request it belongs to.
    if (!CanUseItem() ||
        Time::UnscaledNow() - _lastServedItemTime < CurrentGameInstance()->useItemDelay * JITTER_ALLOWANCE)
        return;
    UITextKeys gameMessage{};
    // A null result comes with its reason in gameMessage; any other means that itemIndex can be
    // used to read the bag below.
    IUsableItem* item = ValidateUsableItemToUse(*this, itemIndex, gameMessage);
    if (!item)
        return SendGameMessage(gameMessage);
    // Skill items and buildings have requests of their own, and must not start cooling down here.
    const CharacterItemPtr entry = NonEquipItems()[itemIndex];
    if (IsSkill(item) || IsBuilding(item) || entry->level < 1)
        return SendGameMessage(UITextKeys::UI_ERROR_INVALID_ITEM_DATA);

    // The item comes last: its own buff must not fall off at its use, and a warp saves the character as it is.
    _lastServedItemTime = Time::UnscaledNow();
    // Reached when all checks are done, so a refused use neither disturbs running buffs nor starts
    // a cooldown.
    SkillAndBuffComponent()->OnUseItem();
    StartCooldown(*this, SkillUsageType::UsableItem, entry->dataId, entry->level);
    item->UseItem(*this, itemIndex, entry);
}

bool BasePlayerCharacterEntity::CallServerUseGuildSkill(int32_t dataId) {
    return !IsDead() && _serverUseGuildSkill(dataId);
}

void BasePlayerCharacterEntity::ServerUseGuildSkill(int32_t dataId) {
    if (IsDead())
        return;
    const GuildSkill* skill = ValueOr(GameInstance::GuildSkills, dataId);
    // Passive guild skills are refused here, as they are not there to be used.
    if (!skill || !skill->IsActive())
        return SendGameMessage(UITextKeys::UI_ERROR_INVALID_GUILD_SKILL_DATA);
    const IServerGuildHandlers* guilds = GameInstance::ServerGuildHandlers;
    const GuildDataPtr guild = guilds ? guilds->TryGetGuild(GuildId()) : nullptr;
    // The guild id on the character is not enough: the guild itself must list the character as a
    // member. Where no guild handlers are set up, the answer is the same as for having no guild.
    if (!guild || !guild->IsMember(Id()))
        return SendGameMessage(UITextKeys::UI_ERROR_NOT_JOINED_GUILD);
    // The level is the guild's, not the player's, and it decides both the cooldown and the buff.
    const int32_t level = guild->GetSkillLevel(dataId);
    if (level < 1)
        return SendGameMessage(UITextKeys::UI_ERROR_SKILL_LEVEL_IS_ZERO);
    if (!skill->CanUse(this, level))
        return SendGameMessage(UITextKeys::UI_ERROR_SKILL_IS_COOLING_DOWN);

    // CanUse has just passed, which is what StartCooldown needs. The player is named as the causer
    // of the buff.
    StartCooldown(*this, SkillUsageType::GuildSkill, dataId, level);
    ApplyBuff(dataId, BuffType::GuildSkillBuff, level, GetInfo(), nullptr);
}

bool BasePlayerCharacterEntity::CallServerAssignHotkey(const std::string& hotkeyId, HotkeyType type,
                                                       const std::string& id) {
    return _serverAssignHotkey(hotkeyId, type, id);
}

bool BasePlayerCharacterEntity::AssignItemHotkey(const std::string& hotkeyId, const CharacterItem& characterItem) {
    // The temporary hotkey serves to work out the relateId for this item; the server builds the
    // entry that is kept.
    return CallServerAssignHotkey(hotkeyId, HotkeyType::Item,
                                  CharacterHotkey::Create(hotkeyId, characterItem)->relateId);
}

bool BasePlayerCharacterEntity::AssignSkillHotkey(const std::string& hotkeyId, const CharacterSkill& characterSkill) {
    return CallServerAssignHotkey(hotkeyId, HotkeyType::Skill,
                                  CharacterHotkey::Create(hotkeyId, characterSkill)->relateId);
}

bool BasePlayerCharacterEntity::UnAssignHotkey(const std::string& hotkeyId) {
    // The empty id is a placeholder, since the server clears the id for HotkeyType::None anyway.
    return CallServerAssignHotkey(hotkeyId, HotkeyType::None, "");
}

void BasePlayerCharacterEntity::ServerAssignHotkey(const std::string& hotkeyId, HotkeyType type,
                                                   const std::string& relateId) {
    // The limit counts bytes, not characters: a letter that takes three bytes in UTF-8 counts as
    // 3. The type arrives as a plain number and may lie outside the enum. A type added after Item
    // would be turned away here until this test is widened.
    if (hotkeyId.empty() || std::max(hotkeyId.size(), relateId.size()) > MAX_HOTKEY_TEXT_BYTES ||
        type > HotkeyType::Item)
        return;
    // An unassigned hotkey keeps its entry: the bar redraws a slot only when it finds one.
    const CharacterHotkeyPtr hotkey = CharacterHotkey::Create(hotkeyId, type, type == HotkeyType::None ? "" : relateId);
    // Replacing works even when the list is full. The limit holds back new ids, which are then
    // dropped without a message.
    if (const int index = IndexOfHotkey(*this, hotkeyId); index >= 0)
        _hotkeys.Set(index, hotkey);
    else if (_hotkeys.Count() < MAX_HOTKEYS)
        _hotkeys.Add(hotkey);
}

bool BasePlayerCharacterEntity::CallServerEnterWarp(uint32_t objectId) {
    return CanDoActions() && _serverEnterWarp(objectId);
}

void BasePlayerCharacterEntity::ServerEnterWarp(uint32_t objectId) {
    // The state is tested again, as the player may have died or been stunned while the request was
    // on its way. An id that belongs to no spawned portal is ignored.
    if (WarpPortalEntity* portal = FindSpawned<WarpPortalEntity>(objectId); portal && CanDoActions())
        portal->ActivateFor(*this);
}

bool BasePlayerCharacterEntity::CallServerAppendCraftingQueueItem(uint32_t sourceObjectId, int32_t dataId,
                                                                  int32_t amount) {
    // Spares a useless request; FindCraftingQueue repeats the test on the server.
    return CurrentGameplayRule()->CanInteractEntity(*this, sourceObjectId) &&
           _serverAppendCraftingQueueItem(sourceObjectId, dataId, amount);
}

bool BasePlayerCharacterEntity::CallServerChangeCraftingQueueItem(uint32_t sourceObjectId, int indexOfData,
                                                                  int32_t amount) {
    return CurrentGameplayRule()->CanInteractEntity(*this, sourceObjectId) &&
           _serverChangeCraftingQueueItem(sourceObjectId, indexOfData, amount);
}

bool BasePlayerCharacterEntity::CallServerCancelCraftingQueueItem(uint32_t sourceObjectId, int indexOfData) {
    return CurrentGameplayRule()->CanInteractEntity(*this, sourceObjectId) &&
           _serverCancelCraftingQueueItem(sourceObjectId, indexOfData);
}

// Gives null for a dead player, an entity out of reach or one that is no queue, and the three
// handlers below then do nothing.
ICraftingQueueSource* BasePlayerCharacterEntity::FindCraftingQueue(uint32_t sourceObjectId) {
    if (IsDead() || !CurrentGameplayRule()->CanInteractEntity(*this, sourceObjectId))
        return nullptr;
    // Only an entity that is itself a queue: another player's queue is a component, and is theirs alone.
    return sourceObjectId == ObjectId() ? Crafting()
                                        : Cast<ICraftingQueueSource>(FindSpawned<BaseGameEntity>(sourceObjectId));
}

void BasePlayerCharacterEntity::ServerAppendCraftingQueueItem(uint32_t sourceObjectId, int32_t dataId, int32_t amount) {
    ICraftingQueueSource* source = FindCraftingQueue(sourceObjectId);
    // A message is sent when the queue was found but did not take the item. With no queue there is
    // no reason to report.
    if (UITextKeys gameMessage{};
        source && !AppendCraftingQueueItem(*source, *this, ObjectId(), dataId, amount, gameMessage))
        SendGameMessage(gameMessage);
}

void BasePlayerCharacterEntity::ServerChangeCraftingQueueItem(uint32_t sourceObjectId, int indexOfData,
                                                              int32_t amount) {
    // The player's own ObjectId goes along, so that the queue is told who is asking.
    if (ICraftingQueueSource* source = FindCraftingQueue(sourceObjectId))
        ChangeCraftingQueueItem(*source, ObjectId(), indexOfData, amount);
}

void BasePlayerCharacterEntity::ServerCancelCraftingQueueItem(uint32_t sourceObjectId, int indexOfData) {
    if (ICraftingQueueSource* source = FindCraftingQueue(sourceObjectId))
        CancelCraftingQueueItem(*source, ObjectId(), indexOfData);
}

bool BasePlayerCharacterEntity::CallServerChangeQuestTracking(int32_t questDataId, bool isTracking) {
    // Sent without a test, since ChangeQuestTracking ignores a quest that is not in the list.
    return _serverChangeQuestTracking(questDataId, isTracking);
}

} // namespace Orvane
