/*
 * Answers a player's requests to move, equip, dismantle, improve, repair and sell items. Each
 * handler first asks whether the character is free to act, then hands the request's values to an
 * item rule, which does the work and reports its own refusal through a code. Nearly all go through
 * ServeRule with a lambda that returns true on success; switching the weapon set goes through
 * Serve, since it changes the character directly. The && in each lambda keeps the order: a
 * character that is not free never reaches the rule.
 */
#include "host/requests/DefaultServerInventoryMessageHandlers.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/CharacterInventoryExtensions.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

namespace Orvane {
namespace {

using Entity = BasePlayerCharacterEntity;

/// A refusal for this reason has no message, since the player can see that the character is busy; unless its items
/// wait for the store, which it cannot see.
bool IsFreeTo(const IPlayerCharacterData& character, bool (Entity::*question)() const, UITextKeys& code) {
    // The question is a pointer to a const member function, so one helper serves every kind of
    // action; a new action needs only its own question on the entity.
    const auto* entity = dynamic_cast<const Entity*>(&character);
    if (!entity) {
        // A character that is not an entity cannot be busy in the world, so it is free, and code
        // is left as it came.
        return true;
    }
    // Writes code in either case. If the holdings wait, code carries the reason and the question
    // is not asked; if only the question says no, code is NONE and the refusal stays silent.
    code = entity->HoldingsRefusal();
    return code == UITextKeys::NONE && (entity->*question)();
}

bool IsFreeToSell(const IPlayerCharacterData& character, UITextKeys& code) {
    const auto* entity = dynamic_cast<const Entity*>(&character);
    // Selling also needs an NPC shop dialog to be open. NpcAction is tested before it is used, so
    // an entity without one cannot sell; a character that is not an entity skips this condition. A
    // missing dialog is refused with code still NONE.
    return IsFreeTo(character, &Entity::CanSellItem, code) &&
           (!entity || (entity->NpcAction() && entity->NpcAction()->AccessingNpcShopDialog()));
}

} // namespace

Task<> DefaultServerInventoryMessageHandlers::HandleRequestSwapOrMergeItem(
    RequestContext requestHandler, RequestSwapOrMergeItemMessage request,
    RequestResult<ResponseSwapOrMergeItemMessage> result) {
    // The request is captured by copy, since the handler returns its task at once and its own
    // parameters do not outlast that return.
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        return IsFreeTo(character, &Entity::CanMoveItem, code) &&
               SwapOrMergeItem(character, request.fromIndex, request.toIndex, code);
    });
}

Task<>
DefaultServerInventoryMessageHandlers::HandleRequestEquipWeapon(RequestContext requestHandler,
                                                                RequestEquipWeaponMessage request,
                                                                RequestResult<ResponseEquipWeaponMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // Weapons and armor ask the same question, CanEquipItem, so whatever stops one stops the
        // other.
        return IsFreeTo(character, &Entity::CanEquipItem, code) &&
               EquipWeapon(character, request.nonEquipIndex, request.equipWeaponSet, request.isLeftHand, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestEquipArmor(RequestContext requestHandler,
                                                                      RequestEquipArmorMessage request,
                                                                      RequestResult<ResponseEquipArmorMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // Unlike a weapon, which is placed by weapon set and hand, armor is placed by a slot
        // index.
        return IsFreeTo(character, &Entity::CanEquipItem, code) &&
               EquipArmor(character, request.nonEquipIndex, request.equipSlotIndex, code);
    });
}

Task<>
DefaultServerInventoryMessageHandlers::HandleRequestUnEquipWeapon(RequestContext requestHandler,
                                                                  RequestUnEquipWeaponMessage request,
                                                                  RequestResult<ResponseUnEquipWeaponMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // Taking equipment off has a question of its own, so an entity can allow equipping and
        // forbid the reverse, or the other way round.
        return IsFreeTo(character, &Entity::CanUnEquipItem, code) &&
               UnEquipWeapon(character, request.equipWeaponSet, request.isLeftHand,
                             {.expectedUnequippedIndex = request.nonEquipIndex}, code);
    });
}

Task<>
DefaultServerInventoryMessageHandlers::HandleRequestUnEquipArmor(RequestContext requestHandler,
                                                                 RequestUnEquipArmorMessage request,
                                                                 RequestResult<ResponseUnEquipArmorMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        return IsFreeTo(character, &Entity::CanUnEquipItem, code) &&
               UnEquipArmor(character, request.equipIndex, {.expectedUnequippedIndex = request.nonEquipIndex}, code);
    });
}

Task<>
DefaultServerInventoryMessageHandlers::HandleRequestDismantleItem(RequestContext requestHandler,
                                                                  RequestDismantleItemMessage request,
                                                                  RequestResult<ResponseDismantleItemMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // The misspelled CanDismentleItem is the entity's own name for the question, so both must
        // be renamed together.
        return IsFreeTo(character, &Entity::CanDismentleItem, code) &&
               DismantleItem(character, request.index, request.amount, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestDismantleItems(
    RequestContext requestHandler, RequestDismantleItemsMessage request,
    RequestResult<ResponseDismantleItemsMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // The question is asked once for the whole selection, not for each item.
        return IsFreeTo(character, &Entity::CanDismentleItem, code) &&
               DismantleItems(character, request.selectedIndexes, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestEnhanceSocketItem(
    RequestContext requestHandler, RequestEnhanceSocketItemMessage request,
    RequestResult<ResponseEnhanceSocketItemMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // The item is found by inventory type and index together, as an index alone does not tell
        // which list it belongs to.
        return IsFreeTo(character, &Entity::CanEnhanceSocketItem, code) &&
               EnhanceSocketItem(character, request.inventoryType, request.index, request.enhancerId,
                                 request.socketIndex, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestRefineItem(RequestContext requestHandler,
                                                                      RequestRefineItemMessage request,
                                                                      RequestResult<ResponseRefineItemMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // The enhancers to use come as data ids and not as positions in the inventory.
        return IsFreeTo(character, &Entity::CanRefineItem, code) &&
               RefineItem(character, request.inventoryType, request.index, request.enhancerDataIds, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestRemoveEnhancerFromItem(
    RequestContext requestHandler, RequestRemoveEnhancerFromItemMessage request,
    RequestResult<ResponseRemoveEnhancerFromItemMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // Removing an enhancer has a separate question from adding one, so the two can be allowed
        // independently.
        return IsFreeTo(character, &Entity::CanRemoveEnhancerFromItem, code) &&
               RemoveEnhancerFromItem(character, request.inventoryType, request.index, request.socketIndex, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestRepairItem(RequestContext requestHandler,
                                                                      RequestRepairItemMessage request,
                                                                      RequestResult<ResponseRepairItemMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        return IsFreeTo(character, &Entity::CanRepairItem, code) &&
               RepairItem(character, request.inventoryType, request.index, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestRepairEquipItems(
    RequestContext requestHandler, EmptyMessage request, RequestResult<ResponseRepairEquipItemsMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // The request is empty: the rule finds the equipped items itself, under the same question
        // as a single repair.
        return IsFreeTo(character, &Entity::CanRepairItem, code) && RepairEquipItems(character, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestSellItem(RequestContext requestHandler,
                                                                    RequestSellItemMessage request,
                                                                    RequestResult<ResponseSellItemMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // The amount is tested first, so a request to sell 0 is refused before code is written and
        // before the entity is asked anything.
        return request.amount > 0 && IsFreeToSell(character, code) &&
               SellItem(character, request.index, request.amount, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestSellItems(RequestContext requestHandler,
                                                                     RequestSellItemsMessage request,
                                                                     RequestResult<ResponseSellItemsMessage> result) {
    return ServeRule(requestHandler, result, [=](IPlayerCharacterData& character, UITextKeys& code) {
        // No amount is sent with a selection, only indexes, so the test that a single sale makes
        // has no counterpart here.
        return IsFreeToSell(character, code) && SellItems(character, request.selectedIndexes, code);
    });
}

Task<> DefaultServerInventoryMessageHandlers::HandleRequestSwitchEquipWeaponSet(
    RequestContext requestHandler, RequestSwitchEquipWeaponSetMessage request,
    RequestResult<ResponseSwitchEquipWeaponSetMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        // code starts as NONE and is returned as IsFreeTo left it: the holdings' reason if they
        // wait, otherwise still NONE.
        if (UITextKeys code{}; !IsFreeTo(character, &Entity::CanEquipItem, code)) {
            return code;
        }
        // A set beyond the configured number falls back to the first one instead of being refused.
        // With maxEquipWeaponSet at 2, requests for 0 and 1 are kept, while 2 or 255 become 0.
        const uint8_t weaponSet =
            request.equipWeaponSet < GameInstance::Singleton()->maxEquipWeaponSet ? request.equipWeaponSet : 0;
        // Comes before the switch, so that the chosen set has its entry by the time it becomes the
        // current one.
        FillWeaponSetsIfNeeded(character, weaponSet);
        character.SetEquipWeaponSet(weaponSet);
        return Done();
    });
}

} // namespace Orvane
