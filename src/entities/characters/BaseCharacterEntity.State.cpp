/*
 * Packs a character's actions and movement into one state message and unpacks it on the other
 * side. The same pair of methods serves both directions, with StateSender choosing the client or
 * server form of each operation. A table maps an action flag to the component methods that write
 * and read its data. The payload is the data of at most one action followed by movement, and the
 * reader must consume it in that order. The flags tell it which of the two parts are present.
 */
#include "entities/characters/BaseCharacterEntity.h"
#include "combat/hits/IHitRegistrationManager.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {
namespace {

/// One kind of action in the state message, with the operations that write and read it on each side.
struct ActionChannel {
    CharacterInputState flag;
    // Returns whether it had something to send. A channel that returns false must leave the writer
    // untouched, because the next channel is tried on the same writer.
    bool (*write)(BaseCharacterEntity& character, bool isClient, Engine::WireWriter& writer);
    void (*read)(BaseCharacterEntity& character, bool isFromClient, Engine::WireReader& reader);
};

// Builds the method names by token pasting: for ReloadComponent and ReloadState, the client writes
// with WriteClientReloadState and the server reads with ReadClientReloadStateAtServer. The lambdas
// capture nothing, so they convert to plain function pointers and the table can be constexpr.
#define ORVANE_ACTION_CHANNEL(flag, component, State)                                                                  \
    ActionChannel {                                                                                                    \
        CharacterInputState::flag,                                                                                     \
            [](BaseCharacterEntity& character, bool isClient, Engine::WireWriter& writer) {                            \
                return isClient ? character.component()->WriteClient##State(writer)                                    \
                                : character.component()->WriteServer##State(writer);                                   \
            },                                                                                                         \
            [](BaseCharacterEntity& character, bool isFromClient, Engine::WireReader& reader) {                        \
                isFromClient ? character.component()->ReadClient##State##AtServer(reader)                              \
                             : character.component()->ReadServer##State##AtClient(reader);                             \
            }                                                                                                          \
    }

/// By priority: a message carries only the first that has something to say, and the others wait for a later tick.
constexpr std::array ACTION_CHANNELS{
    ORVANE_ACTION_CHANNEL(IsAttacking, AttackComponent, AttackState),
    ORVANE_ACTION_CHANNEL(IsUsingSkillInterrupted, UseSkillComponent, UseSkillInterruptedState),
    ORVANE_ACTION_CHANNEL(IsUsingSkillItem, UseSkillComponent, UseSkillItemState),
    ORVANE_ACTION_CHANNEL(IsUsingSkill, UseSkillComponent, UseSkillState),
    ORVANE_ACTION_CHANNEL(IsReloading, ReloadComponent, ReloadState),
    ORVANE_ACTION_CHANNEL(IsChargeStopping, ChargeComponent, StopChargeState),
    ORVANE_ACTION_CHANNEL(IsChargeStarting, ChargeComponent, StartChargeState),
};

#undef ORVANE_ACTION_CHANNEL

} // namespace

void BaseCharacterEntity::SendClientState() {
    SendCharacterState(StateSender::Client);
    if (IHitRegistrationManager* hits = CurrentGameManager()->HitRegistrationManager())
        hits->SendHitRegToServer();
}

void BaseCharacterEntity::SendServerState() {
    SendCharacterState(StateSender::Server);
}

void BaseCharacterEntity::ReadClientStateAtServer(Engine::WireReader& reader) {
    ReadCharacterState(StateSender::Client, reader);
}

void BaseCharacterEntity::ReadServerStateAtClient(Engine::WireReader& reader) {
    ReadCharacterState(StateSender::Server, reader);
}

void BaseCharacterEntity::SendCharacterState(StateSender sender) {
    Engine::WireWriter& writer = BeginState();
    // The search has a side effect: the channel it stops at has already written its data. Later
    // channels are not even asked. If an attack and a reload are both pending, the attack goes out
    // now and the reload is tried again at a later send.
    const auto action = std::ranges::find_if(ACTION_CHANNELS, [&](const ActionChannel& channel) {
        return channel.write(*this, sender == StateSender::Client, writer);
    });
    const bool hasAction = action != ACTION_CHANNELS.end();
    CharacterInputState inputState = hasAction ? action->flag : CharacterInputState::None;
    bool isMovementReliable = false;
    // Movement has to be written after the action, since the reader handles the action first.
    if (WriteMovementState(sender, writer, isMovementReliable))
        inputState |= CharacterInputState::IsMoving;
    // With no flag set, no message is sent. An action makes the whole message reliable, along with
    // any movement in it; movement alone uses what WriteMovementState asked for. The flags travel
    // as 16 bits, so a new flag has to fit into them.
    if (inputState != CharacterInputState::None)
        SendState(sender, hasAction || isMovementReliable, static_cast<uint16_t>(inputState));
}

void BaseCharacterEntity::ReadCharacterState(StateSender sender, Engine::WireReader& reader) {
    const auto inputState = reader.Read<CharacterInputState>();
    const bool isFromClient = sender == StateSender::Client;
    const CharacterInputState actions = inputState & ~CharacterInputState::IsMoving;
    if (actions != CharacterInputState::None) {
        // The match is on the whole remaining value and not on single bits. Attacking together
        // with reloading equals no entry and is rejected, as is an unknown flag; guessing would
        // read the following bytes wrongly.
        const auto action = std::ranges::find(ACTION_CHANNELS, actions, &ActionChannel::flag);
        if (action == ACTION_CHANNELS.end())
            throw Engine::WireError("a character's state names several actions, or an unknown one");
        action->read(*this, isFromClient, reader);
    }
    if (!Has(inputState, CharacterInputState::IsMoving))
        return;
    // The reader now stands behind the action's data, exactly where the movement data begins, and
    // the base class reads on from there.
    if (isFromClient)
        DamageableEntity::ReadClientStateAtServer(reader);
    else
        DamageableEntity::ReadServerStateAtClient(reader);
}

} // namespace Orvane
