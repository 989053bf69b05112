/*
 * Takes a request to use a skill or a skill item, checks it and passes it between client and
 * server. A predicting client resolves the request, keeps it in _clientState and starts the skill
 * when that is written. The server resolves it afresh from the skill id or item index, and
 * Accept() stores the result in _serverState; the skill starts there or when that state is
 * written. Watching clients start it on reading. Interruptions use the same two slots, so a newer
 * event replaces one that still waits.
 */
#include "combat/actions/DefaultCharacterUseSkillComponent.h"

#include "combat/ticks/CharacterSkillAndBuffComponent.h"
#include "entities/characters/HoldingsWait.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/BaseCharacterModel.h"
#include "network/actions/ClientGenericActions.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {

namespace {

/// How each of the three payloads of a skill ends.
void TransferAim(auto& wire, UseSkillState& state) {
    wire.Values(state.isLeftHand, state.targetObjectId, state.aimPosition);
}

/// A client's payload. `subject` is the skill's data id, or the item's index.
void TransferRequest(auto& wire, UseSkillState& state, int32_t& subject) {
    // `subject` is a reference because the same call either writes it or fills it.
    wire.Values(state.simulateSeed, subject);
    TransferAim(wire, state);
}

void TransferAcceptedUse(auto& wire, UseSkillState& state, int32_t& skillDataId) {
    // Unlike a request, this has the level, since watchers take it from the server rather than
    // working it out.
    wire.Values(state.simulateSeed, skillDataId, state.skillLevel);
    TransferAim(wire, state);
}

std::optional<UseSkillState> TakeUse(std::optional<UseSkillState>& slot, bool ofItem) {
    // A slot holding another kind is left as it is, for the writer of that kind.
    const bool isThatKind = slot && !slot->isInterrupted && slot->useItem == ofItem;
    return isThatKind ? std::exchange(slot, std::nullopt) : std::nullopt;
}

} // namespace

void DefaultCharacterUseSkillComponent::EntityUpdate() {
    BaseLaunchingActionComponent::EntityUpdate();
    // The last step may go just below zero: 0.01 left and a frame of 0.02 give -0.01, and the test
    // then stops it.
    if (_castingSkillCountDown > 0)
        _castingSkillCountDown -= Time::UnscaledDeltaTime();
}

void DefaultCharacterUseSkillComponent::UseSkill(int32_t dataId, bool isLeftHand, uint32_t targetObjectId,
                                                 const AimPosition& aimPosition) {
    // The seed is drawn once here and goes with the request, so the server and the watchers use
    // the same number.
    const UseSkillState request{.simulateSeed = DrawSeed(),
                                .isLeftHand = isLeftHand,
                                .targetObjectId = targetObjectId,
                                .aimPosition = aimPosition};
    if (IsServer() && IsOwnerClientOrOwnedByServer())
        ProceedUseSkillStateAtServer(dataId, request);
    else if (const auto state = IsPredicting() ? ResolveSkill(dataId, request) : std::nullopt)
        _clientState = state;
}

void DefaultCharacterUseSkillComponent::UseSkillItem(int itemIndex, bool isLeftHand, uint32_t targetObjectId,
                                                     const AimPosition& aimPosition) {
    const UseSkillState request{.simulateSeed = DrawSeed(),
                                .isLeftHand = isLeftHand,
                                .targetObjectId = targetObjectId,
                                .aimPosition = aimPosition};
    if (IsServer() && IsOwnerClientOrOwnedByServer())
        ProceedUseSkillItemStateAtServer(itemIndex, request);
    if (!IsPredicting())
        return;

    UITextKeys refusal = UITextKeys::NONE;
    if (const auto state = ResolveSkillItem(itemIndex, request, refusal)) {
        // Set on the prediction, before the server answers; the server sets its own in Accept().
        Entity()->SetLastUseItemTime(Time::UnscaledNow());
        _clientState = state;
        // Marks the state for WriteClientUseSkillItemState(), which sends the item's index;
        // without it the use would go out as a plain skill.
        _clientState->useItem = true;
    } else {
        ClientGenericActions::ClientReceiveGameMessage(refusal);
    }
}

std::optional<UseSkillState> DefaultCharacterUseSkillComponent::ResolveSkill(int32_t dataId,
                                                                             UseSkillState request) const {
    UITextKeys refusal = UITextKeys::NONE;
    const auto usable = ValidateSkillToUse(*Entity(), dataId, request.isLeftHand, request.targetObjectId, refusal);
    if (!usable)
        return std::nullopt;
    // Both come from the validation, so the level does not depend on what the client sent.
    request.skill = usable->skill;
    request.skillLevel = usable->skillLevel;
    return request;
}

std::optional<UseSkillState> DefaultCharacterUseSkillComponent::ResolveSkillItem(int itemIndex, UseSkillState request,
                                                                                 UITextKeys& gameMessage) const {
    const auto usable =
        ValidateSkillItemToUse(*Entity(), itemIndex, request.isLeftHand, request.targetObjectId, gameMessage);
    if (!usable)
        return std::nullopt;
    request.itemIndex = itemIndex;
    request.itemDataId = usable->skillItem->DataId();
    request.skill = usable->skill;
    request.skillLevel = usable->skillLevel;
    return request;
}

void DefaultCharacterUseSkillComponent::ProceedUseSkillStateAtServer(int32_t dataId, const UseSkillState& request) {
    if (ActsForClient() && !(MakeWayForClientAction() && Entity()->CanUseSkill()))
        return;
    // Waiting holdings stop only a skill that takes items. A null skill falls through to
    // ResolveSkill().
    if (const BaseSkill* skill = ValueOr(GameInstance::Skills, dataId);
        skill && skill->TakesItems() && HoldingsWait(*Entity()))
        return;
    if (const auto state = ResolveSkill(dataId, request))
        Accept(*state);
}

void DefaultCharacterUseSkillComponent::ProceedUseSkillItemStateAtServer(int itemIndex, const UseSkillState& request) {
    if (ActsForClient() && !(MakeWayForClientAction() && Entity()->CanUseItem()))
        return;
    UITextKeys refusal = UITextKeys::NONE;
    if (const auto state = ResolveSkillItem(itemIndex, request, refusal))
        Accept(*state);
}

void DefaultCharacterUseSkillComponent::Accept(const UseSkillState& state) {
    // The aim can come from a client as plain numbers, and NaN or infinity would spread through
    // later calculations.
    if (!state.aimPosition.IsFinite() || Entity()->IsRestrictedBy(state.skill->useSkillRestriction))
        return;
    if (state.itemDataId)
        Entity()->SetLastUseItemTime(Time::UnscaledNow());
    // useItem is still false here even for an item, so WriteServerUseSkillState() sends both
    // kinds.
    _serverState = state;
    if (ActsForClient()) {
        NoteAcceptedAction();
        StartSkill(state);
    }
}

bool DefaultCharacterUseSkillComponent::WriteClientUseSkillState(Engine::WireWriter& writer) {
    std::optional<UseSkillState> state = TakeUse(_clientState, false);
    if (!state)
        return false;
    StartSkill(*state);
    int32_t dataId = state->skill->DataId();
    TransferRequest(writer, *state, dataId);
    return true;
}

bool DefaultCharacterUseSkillComponent::WriteClientUseSkillItemState(Engine::WireWriter& writer) {
    std::optional<UseSkillState> state = TakeUse(_clientState, true);
    if (!state)
        return false;
    StartSkill(*state);
    TransferRequest(writer, *state, state->itemIndex);
    return true;
}

bool DefaultCharacterUseSkillComponent::WriteServerUseSkillState(Engine::WireWriter& writer) {
    std::optional<UseSkillState> state = TakeUse(_serverState, false);
    if (!state)
        return false;
    // Accept() has already started it where ActsForClient() holds; a second start would record the
    // cost again.
    if (!ActsForClient())
        StartSkill(*state);
    int32_t dataId = state->skill->DataId();
    TransferAcceptedUse(writer, *state, dataId);
    return true;
}

void DefaultCharacterUseSkillComponent::ReadClientUseSkillStateAtServer(Engine::WireReader& reader) {
    UseSkillState request;
    int32_t dataId = 0;
    TransferRequest(reader, request, dataId);
    if (ActsForClient())
        ProceedUseSkillStateAtServer(dataId, request);
}

void DefaultCharacterUseSkillComponent::ReadClientUseSkillItemStateAtServer(Engine::WireReader& reader) {
    UseSkillState request;
    TransferRequest(reader, request, request.itemIndex);
    if (ActsForClient())
        ProceedUseSkillItemStateAtServer(request.itemIndex, request);
}

void DefaultCharacterUseSkillComponent::ReadServerUseSkillStateAtClient(Engine::WireReader& reader) {
    UseSkillState state;
    int32_t dataId = 0;
    TransferAcceptedUse(reader, state, dataId);
    // Only the id travels; the pointer is looked up here. An unknown id is dropped below, after
    // the whole message has been read.
    state.skill = ValueOr(GameInstance::Skills, dataId);
    if (!IsWatching() || !state.skill || !state.aimPosition.IsFinite())
        return;
    // Ends an attack still running on the watcher before the skill starts its own animation.
    Entity()->AttackComponent()->CancelAttack();
    StartSkill(state);
}

void DefaultCharacterUseSkillComponent::InterruptCastingSkill() {
    // The client only asks; its own cast goes on until the server's answer is read. The request
    // replaces a use that has not been sent yet.
    if (!IsServer())
        _clientState = {.isInterrupted = true};
    else if (IsUsingSkill() && _isCastingSkillCanBeInterrupted && !_isCastingSkillInterrupted)
        InterruptAtServer();
}

void DefaultCharacterUseSkillComponent::InterruptAtServer() {
    ProceedUseSkillInterruptedState();
    // Replaces an accepted use that is not yet written, so then only the interruption is sent.
    _serverState = {.isInterrupted = true};
}

// The message has no payload; true alone says that one was waiting.
bool DefaultCharacterUseSkillComponent::TakeInterruption(std::optional<UseSkillState>& slot) {
    if (!slot || !slot->isInterrupted)
        return false;
    slot.reset();
    return true;
}

void DefaultCharacterUseSkillComponent::ReadClientUseSkillInterruptedStateAtServer(Engine::WireReader& reader) {
    if (IsUsingSkill())
        InterruptAtServer();
}

void DefaultCharacterUseSkillComponent::ReadServerUseSkillInterruptedStateAtClient(Engine::WireReader& reader) {
    // A server that is also a client has already done this in InterruptAtServer().
    if (!IsServer())
        ProceedUseSkillInterruptedState();
}

void DefaultCharacterUseSkillComponent::ProceedUseSkillInterruptedState() {
    // IsUsingSkill() is false from here on, so a repeated interruption request stops at the
    // server's test.
    _isRunning = false;
    _isCastingSkillInterrupted = true;
    // Zero also ends the countdown in EntityUpdate().
    _castingSkillDuration = _castingSkillCountDown = 0;
    CancelSkill();
    ForEachPlayingModel([](BaseCharacterModel& model) {
        model.StopActionAnimation();
        model.StopSkillCastAnimation();
        model.StopWeaponChargeAnimation();
    });
}

} // namespace Orvane
