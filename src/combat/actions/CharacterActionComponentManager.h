#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// On a character that has one, the least time between two actions that the server accepts from its client.
class CharacterActionComponentManager : public Component {
public:
    float actionAcceptanceDuration = 0.05f;

    static void Describe(TypeBuilder<CharacterActionComponentManager>& type);

    bool IsAcceptNewAction() const { return Time::UnscaledNow() - _lastAcceptTime > actionAcceptanceDuration; }
    void ActionAccepted() { _lastAcceptTime = Time::UnscaledNow(); }

private:
    double _lastAcceptTime = 0;
};

} // namespace Orvane
