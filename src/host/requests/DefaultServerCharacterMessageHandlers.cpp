/*
 * Answers requests to raise attributes and skills, to respawn, and to list or choose profile
 * icons, frames and titles. Requests that act on a character pass a lambda to Serve, which
 * supplies the character; the lambda returns either a refusal key or a success. The three listing
 * requests need no character and write their result directly. Where something is paid for, the
 * rule that grants it runs first and the price is taken only once it has accepted.
 */
#include "host/requests/DefaultServerCharacterMessageHandlers.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/PlayerFrame.h"
#include "gamedata/characters/PlayerIcon.h"
#include "gamedata/characters/PlayerTitle.h"
#include "gamedata/skills/BaseSkill.h"
#include "network/handlers/IServerCharacterHandlers.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {
namespace {

// Collects the ids in the registry's own order. Each entry is dereferenced without a test, so a
// registry must not hold null entries.
std::vector<int32_t> UnlockedIds(const auto& registry) {
    std::vector<int32_t> ids;
    for (const auto& [dataId, entry] : registry) {
        if (!entry->IsLocked()) {
            ids.push_back(dataId);
        }
    }
    return ids;
}

Answer<ProfileChoiceResponse> ChooseForProfile(IPlayerCharacterData& character, const auto& registry, int32_t dataId,
                                               auto setter) {
    // The id comes from the client, so an unknown id and a locked one are both refused, with the
    // same key. Passing the setter as a member pointer lets icons, frames and titles share this
    // check.
    const auto* entry = ValueOr(registry, dataId);
    if (!entry || entry->IsLocked()) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    (character.*setter)(dataId);
    return ProfileChoiceResponse{.dataId = dataId};
}

/// A level that costs gold, currencies or items waits while the character's holdings are being stored; one paid with
/// points alone does not.
UITextKeys PaymentRefusal(const IPlayerCharacterData& character, int32_t skillDataId) {
    const auto* entity = dynamic_cast<const BasePlayerCharacterEntity*>(&character);
    const BaseSkill* skill = ValueOr(GameInstance::Skills, skillDataId);
    // A character that is not an entity has no holdings to wait for. An unknown skill passes here
    // too, since it has no price to look up, and is left for AddSkill to judge.
    if (!entity || !skill) {
        return UITextKeys::NONE;
    }
    // A skill not yet learned has a negative index and is priced at level 0. Prices are looked up
    // by the level the skill rises from: going from 3 to 4 costs what level 3 asks.
    const int index = IndexOfSkill(character, skillDataId);
    const int level = index < 0 ? 0 : character.Skills()[index]->level;
    const bool isPaid = skill->GetRequireCharacterGold(level) > 0 || !skill->GetRequireCurrencyAmounts(level).empty() ||
                        !skill->GetRequireItemAmounts(level).empty();
    return isPaid ? entity->HoldingsRefusal() : UITextKeys::NONE;
}

} // namespace

Task<> DefaultServerCharacterMessageHandlers::HandleRequestIncreaseAttributeAmount(
    RequestContext requestHandler, RequestIncreaseAttributeAmountMessage request,
    RequestResult<ResponseIncreaseAttributeAmountMessage> result) {
    // The lambda copies the request, because this function is not a coroutine itself: its
    // parameters end when it returns, while the task from Serve may still be running.
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        // The point is spent only after AddAttribute has accepted, so a refusal costs nothing.
        if (UITextKeys refusal{}; !AddAttribute(character, refusal, request.dataId)) {
            return refusal;
        }
        character.SetStatPoint(character.StatPoint() - 1);
        return Done();
    });
}

Task<> DefaultServerCharacterMessageHandlers::HandleRequestIncreaseSkillLevel(
    RequestContext requestHandler, RequestIncreaseSkillLevelMessage request,
    RequestResult<ResponseIncreaseSkillLevelMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        // Has to come before AddSkill, which raises the level at once. Refusing afterwards would
        // leave the character with a level it had not paid for.
        if (const UITextKeys refusal = PaymentRefusal(character, request.dataId); refusal != UITextKeys::NONE) {
            return refusal;
        }
        if (UITextKeys refusal{}; !AddSkill(character, refusal, request.dataId)) {
            return refusal;
        }
        const BaseSkill& skill = *GameInstance::Skills.at(request.dataId);
        // AddSkill has already raised the level by one, so one is taken off to find the price. A
        // skill raised from 2 to 3 reads 3 here and is charged for level 2, the same level that
        // PaymentRefusal looked at; a newly learned one reads 1 and is charged for level 0.
        const int formerLevel = character.Skills()[IndexOfSkill(character, request.dataId)]->level - 1;
        character.SetSkillPoint(character.SkillPoint() - skill.GetRequireCharacterSkillPoint(formerLevel));
        character.SetGold(character.Gold() - skill.GetRequireCharacterGold(formerLevel));
        DecreaseCurrencies(character, skill.GetRequireCurrencyAmounts(formerLevel));
        DecreaseItems(character, skill.GetRequireItemAmounts(formerLevel));
        return Done();
    });
}

Task<> DefaultServerCharacterMessageHandlers::HandleRequestRespawn(RequestContext requestHandler,
                                                                   RequestRespawnMessage request,
                                                                   RequestResult<ResponseRespawnMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        // Only a character with 0 HP or less may respawn, so a second request sent after a respawn
        // that restored HP is refused here.
        if (character.CurrentHp() > 0) {
            return UITextKeys::UI_ERROR_NOT_DEAD;
        }
        // What it drops where it fell waits for its holdings to be stored.
        if (const auto* entity = dynamic_cast<const BasePlayerCharacterEntity*>(&character);
            entity && entity->AreDeathDropsWaiting()) {
            // Nothing has been changed at this point, so the player can simply ask again later.
            return UITextKeys::UI_REQUEST_IN_PROGRESS;
        }
        GameInstance::ServerCharacterHandlers->Respawn(request.option, character);
        return Done();
    });
}

Task<> DefaultServerCharacterMessageHandlers::HandleRequestAvailableIcons(
    RequestContext requestHandler, EmptyMessage request, RequestResult<ResponseAvailableIconsMessage> result) {
    // The list is the same for every connection, so neither the context nor a character is
    // consulted. It is built after the wait and reflects the registry at that moment.
    co_await NextFrame();
    result.Success({.iconIds = UnlockedIds(GameInstance::PlayerIcons)});
}

Task<> DefaultServerCharacterMessageHandlers::HandleRequestAvailableFrames(
    RequestContext requestHandler, EmptyMessage request, RequestResult<ResponseAvailableFramesMessage> result) {
    co_await NextFrame();
    result.Success({.frameIds = UnlockedIds(GameInstance::PlayerFrames)});
}

Task<> DefaultServerCharacterMessageHandlers::HandleRequestAvailableTitles(
    RequestContext requestHandler, EmptyMessage request, RequestResult<ResponseAvailableTitlesMessage> result) {
    co_await NextFrame();
    result.Success({.titleIds = UnlockedIds(GameInstance::PlayerTitles)});
}

Task<> DefaultServerCharacterMessageHandlers::HandleRequestSetIcon(RequestContext requestHandler,
                                                                   RequestSetIconMessage request,
                                                                   RequestResult<ResponseSetIconMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        return ChooseForProfile(character, GameInstance::PlayerIcons, request.dataId,
                                &IPlayerCharacterData::SetIconDataId);
    });
}

Task<> DefaultServerCharacterMessageHandlers::HandleRequestSetFrame(RequestContext requestHandler,
                                                                    RequestSetFrameMessage request,
                                                                    RequestResult<ResponseSetFrameMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        // Frames are looked up in their own registry, so an icon's id is refused here unless an
        // unlocked frame happens to have the same id.
        return ChooseForProfile(character, GameInstance::PlayerFrames, request.dataId,
                                &IPlayerCharacterData::SetFrameDataId);
    });
}

Task<> DefaultServerCharacterMessageHandlers::HandleRequestSetTitle(RequestContext requestHandler,
                                                                    RequestSetTitleMessage request,
                                                                    RequestResult<ResponseSetTitleMessage> result) {
    // A refused title leaves the current one in place, as the setter is called only after the
    // check.
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        return ChooseForProfile(character, GameInstance::PlayerTitles, request.dataId,
                                &IPlayerCharacterData::SetTitleDataId);
    });
}

} // namespace Orvane
