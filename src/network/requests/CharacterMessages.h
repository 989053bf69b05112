#pragma once

#include "network/requests/CommonMessages.h"

namespace Orvane {

using RequestIncreaseAttributeAmountMessage = DataIdRequest;
using RequestIncreaseSkillLevelMessage = DataIdRequest;
using RequestSetIconMessage = DataIdRequest;
using RequestSetFrameMessage = DataIdRequest;
using RequestSetTitleMessage = DataIdRequest;

using ResponseIncreaseAttributeAmountMessage = CodeResponse;
using ResponseIncreaseSkillLevelMessage = CodeResponse;
using ResponseRespawnMessage = CodeResponse;

/// Brings a dead character back, in the way that its player chose.
struct RequestRespawnMessage : Engine::WireRecord<RequestRespawnMessage> {
    int32_t option = 0;

    void Transfer(auto& wire) { wire.Value(option); }
};

/// The icons that the character may choose. They travel with a refusal too.
struct ResponseAvailableIconsMessage : Engine::WireRecord<ResponseAvailableIconsMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::vector<int32_t> iconIds;

    void Transfer(auto& wire) {
        wire.Value(message);
        wire.IntArray(iconIds);
    }
};

/// The frames that the character may choose. They travel with a refusal too.
struct ResponseAvailableFramesMessage : Engine::WireRecord<ResponseAvailableFramesMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::vector<int32_t> frameIds;

    void Transfer(auto& wire) {
        wire.Value(message);
        wire.IntArray(frameIds);
    }
};

/// The titles that the character may choose. They travel with a refusal too.
struct ResponseAvailableTitlesMessage : Engine::WireRecord<ResponseAvailableTitlesMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::vector<int32_t> titleIds;

    void Transfer(auto& wire) {
        wire.Value(message);
        wire.IntArray(titleIds);
    }
};

/// Repeats the icon, frame or title that was asked for, with a refusal too.
struct ProfileChoiceResponse : Engine::WireRecord<ProfileChoiceResponse> {
    UITextKeys message = UITextKeys::NONE;
    int32_t dataId = 0;

    void Transfer(auto& wire) { wire.Values(message, dataId); }
};

using ResponseSetIconMessage = ProfileChoiceResponse;
using ResponseSetFrameMessage = ProfileChoiceResponse;
using ResponseSetTitleMessage = ProfileChoiceResponse;

} // namespace Orvane
