/*
 * Keeps, per character id, the last offline time the server reported and the moment of the last
 * question. RequestOnlineCharacter sends the id, HandleNotifyOnlineCharacter stores the reply, and
 * the getters read it. OnCreate must run before the getters, since until then the fallback is 0,
 * which counts as online.
 */
#include "network/client/DefaultClientOnlineCharacterHandlers.h"

#include "network/GameNetworkingConsts.h"

#include <chrono>

namespace Orvane {

void DefaultClientOnlineCharacterHandlers::OnCreate() {
    using namespace std::chrono;
    const Time::Calendar now = Time::ToLocal(Time::UnixSeconds());
    // Local seconds since the start of 2021: 01:00:00 on 2 January 2021 gives 86400 + 3600 =
    // 90000.
    const seconds elapsed = local_days(year(now.year) / now.month / now.day) - local_days(2021y / January / 1) +
                            hours(now.hour) + minutes(now.minute) + seconds(now.second);
    // A machine whose clock is years behind must not take strangers for online.
    _defaultOfflineOffsets = static_cast<int32_t>(std::clamp<int64_t>(elapsed.count(), OnlineDuration + 1, INT32_MAX));
}

bool DefaultClientOnlineCharacterHandlers::IsCharacterOnline(const std::string& characterId) const {
    return GetCharacterOfflineOffsets(characterId) <= OnlineDuration;
}

int32_t DefaultClientOnlineCharacterHandlers::GetCharacterOfflineOffsets(const std::string& characterId) const {
    // A missing entry becomes -1 and so takes the fallback, as a negative report does; 0 is a
    // valid answer.
    const int32_t reported = ValueOr(_offlineOffsets, characterId, -1);
    return reported >= 0 && !characterId.empty() ? reported : _defaultOfflineOffsets;
}

void DefaultClientOnlineCharacterHandlers::RequestOnlineCharacter(const std::string& characterId) {
    const double* lastAsked = Find(_onlineRequestTimes, characterId);
    // Asked at 10.0, a repeat at 13.75 is still dropped, and one at 13.76 goes out.
    if (characterId.empty() || (lastAsked && Time::UnscaledNow() - *lastAsked <= RequestDuration)) {
        return;
    }
    _onlineRequestTimes[characterId] = Time::UnscaledNow();
    Manager().Client().Send({}, GameNetworkingConsts::NotifyOnlineCharacter, characterId);
}

void DefaultClientOnlineCharacterHandlers::HandleNotifyOnlineCharacter(MessageContext& messageHandler) {
    // The id comes first in the message, so it is read in its own statement: the evaluation order
    // of function arguments is not fixed.
    const auto characterId = messageHandler.reader.Read<std::string>();
    _offlineOffsets.insert_or_assign(characterId, messageHandler.reader.Read<int32_t>());
}

void DefaultClientOnlineCharacterHandlers::ClearOnlineCharacters() {
    _onlineRequestTimes.clear();
    _offlineOffsets.clear();
}

} // namespace Orvane
