/*
 * Wraps the registry's look-ups in a dynamic_cast, so a null result means either that nobody was
 * found or that the character is of another class.
 */
#pragma once

#include "network/handlers/IServerUserHandlers.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

/// Look-ups that find a character only if it is of the class asked for, usually BasePlayerCharacterEntity.
inline namespace ServerUserHandlersExtensions {

template <class T>
T* TryGetPlayerCharacter(const IServerUserHandlers& handlers, ConnectionId connectionId) {
    return dynamic_cast<T*>(handlers.TryGetPlayerCharacter(connectionId));
}

template <class T>
T* TryGetPlayerCharacterById(const IServerUserHandlers& handlers, const std::string& id) {
    // An empty id is answered here without asking the registry.
    return id.empty() ? nullptr : dynamic_cast<T*>(handlers.TryGetPlayerCharacterById(id));
}

template <class T>
T* TryGetPlayerCharacterByName(const IServerUserHandlers& handlers, const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(handlers.TryGetPlayerCharacterByName(name));
}

inline std::optional<ConnectionId> TryGetConnectionIdByName(const IServerUserHandlers& handlers,
                                                            const std::string& name) {
    // Casting to the interface itself rejects no class; the wrapper adds the check for an empty
    // name.
    const auto* character = TryGetPlayerCharacterByName<IPlayerCharacterData>(handlers, name);
    // The name leads to a character, and that character's id to the connection.
    return character ? handlers.TryGetConnectionId(character->Id()) : std::nullopt;
}

} // namespace ServerUserHandlersExtensions
} // namespace Orvane
